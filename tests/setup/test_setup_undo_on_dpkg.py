"""The undo lines setup prints where it added the i386 architecture and installed an i386 package,
run newest first against Debian's real dpkg in a scratch root (dpkg --root) that holds what apt would
have installed: the named packages and an i386 library the i386 one brought along. apt-get's part is
a stand-in that does what apt-get remove does with the packages named: dpkg removes those, and only
those. Each line must succeed, and the root must end with no i386 package and no i386 architecture."""
import re
import subprocess

from setup_world import undo_lines_as_made

# What apt-get install gave the scratch root: (name, architecture, depends).
INSTALLED = [("xdotool", "amd64", None), ("wine32", "i386", "libwine-dep"), ("wine32-preloader", "i386", None),
             ("libwine-dep", "i386", None)]


def build_deb(folder, name, arch, depends):
    tree = folder / f"{name}_{arch}"
    (tree / "DEBIAN").mkdir(parents=True)
    (tree / "DEBIAN/control").write_text(
        f"Package: {name}\nVersion: 1.0\nArchitecture: {arch}\nMaintainer: Morvandel+ <tests@example.org>\n"
        + (f"Depends: {depends}\n" if depends else "") + "Multi-Arch: same\nDescription: a package of the scratch root\n")
    (tree / f"usr/share/{name}-{arch}").mkdir(parents=True)
    (tree / f"usr/share/{name}-{arch}/file").write_text(f"{name} {arch}\n")
    subprocess.run(["dpkg-deb", "-Zgzip", "--root-owner-group", "--build", tree, folder / f"{name}_{arch}.deb"],
                   check=True, capture_output=True)
    return folder / f"{name}_{arch}.deb"


def scratch_root(folder):
    root = folder / "root"
    for sub in ["var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"]:
        (root / sub).mkdir(parents=True)
    (root / "var/lib/dpkg/status").write_text("")
    return root


def programs(folder, root):
    """sudo, dpkg, dpkg-query and apt-get for the scratch root: dpkg's are the real ones."""
    folder.mkdir()
    scripts = {
        "sudo": 'exec "$@"',
        "dpkg": f'exec /usr/bin/dpkg --root="{root}" "$@"',
        "dpkg-query": f'exec /usr/bin/dpkg-query --root="{root}" "$@"',
        "apt-get": f'[ "$1" = remove ] || exit 100\nshift\nexec /usr/bin/dpkg --root="{root}" --remove "$@"',
    }
    for name, body in scripts.items():
        (folder / name).write_text(f"#!/bin/sh\n{body}\n")
        (folder / name).chmod(0o755)
    return folder


def test_the_undo_lines_work_in_their_order_on_a_real_dpkg(make_world, tmp_path):
    world = make_world(kernel="i386", architectures=(), missing=("xdotool", "wine32:i386"))
    code, out = world.run()
    assert code == 0, out
    undo = list(reversed(undo_lines_as_made(out)))
    assert any("--remove-architecture i386" in line for line in undo), out

    root = scratch_root(tmp_path)
    debs = tmp_path / "debs"
    debs.mkdir()
    dpkg = ["/usr/bin/dpkg", f"--root={root}"]
    subprocess.run([*dpkg, "--add-architecture", "i386"], check=True)
    subprocess.run([*dpkg, "--install", *[build_deb(debs, *package) for package in INSTALLED]], check=True,
                   capture_output=True)
    bin_folder = programs(tmp_path / "bin", root)
    # The packages setup named are those of the scratch root (wine32:i386 is wine32 there).
    for line in undo:
        done = subprocess.run(["bash", "-c", line], env={"PATH": f"{bin_folder}:/usr/sbin:/usr/bin:/sbin:/bin"}, capture_output=True,
                              text=True)
        assert done.returncode == 0, f"{line}: {done.stdout}{done.stderr}"
    left = subprocess.run(["/usr/bin/dpkg-query", f"--root={root}", "-W", "-f=${db:Status-Abbrev} ${binary:Package}\n"],
                          capture_output=True, text=True).stdout
    assert not re.search(r"^i.* .*:i386$", left, re.M), left
    assert subprocess.run([*dpkg, "--print-foreign-architectures"], capture_output=True, text=True).stdout == ""
