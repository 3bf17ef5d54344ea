// The least page that does the page's work at start: the face as static markup of the program's own
// pictures (index.html), and the game's .wasm fetched, compiled and instantiated, its imports answered
// by functions that do nothing. The load bench (bench/web_load.py) measures the page beside it.
const stubs = {};
const answer = () => 0;

async function instantiate() {
  const response = fetch('morvandel.wasm');
  const module = await WebAssembly.compileStreaming(response);
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    stubs[from] ??= {};
    if (kind === 'function') stubs[from][name] = answer;
    else if (kind === 'memory') stubs[from][name] = new WebAssembly.Memory({ initial: 256, maximum: 32768 });
    else if (kind === 'table') stubs[from][name] = new WebAssembly.Table({ initial: 0, element: 'anyfunc' });
    else if (kind === 'global') stubs[from][name] = 0;
  }
  return WebAssembly.instantiate(module, stubs);
}

instantiate().then((instance) => {
  globalThis.floorReady = performance.now();
  return instance;
});
