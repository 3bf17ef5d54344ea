#include "tests/support/oracle.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "game/flow.h"
#include "tests/support/grid_runs.h"

namespace {

using Snapshot = RulesOracle::Snapshot;

Snapshot takeSnapshot(const Game& game)
{
    Snapshot s{};
    for (int cell = 1; cell <= CellCount; ++cell) {
        s.x[cell] = game.round.board.has(cell, Mark::X);
        s.o[cell] = game.round.board.has(cell, Mark::O);
    }
    s.turns = game.round.turns;
    s.inProgress = game.round.inProgress;
    s.result = static_cast<int32_t>(game.round.result);
    s.computerOpponent = game.options.opponent == Opponent::Computer;
    s.plus = game.options.mode == Mode::Plus;
    s.soundOn = game.options.soundOn;
    const Totals& t = game.totals;
    std::tie(s.playerOne, s.playerTwo, s.computer, s.draws) =
        std::tie(t.playerOne, t.playerTwo, t.computer, t.draws);
    return s;
}

// The results as the snapshot holds them.
constexpr int32_t NoResult = static_cast<int32_t>(Result::None),
                  PlayerOneWins = static_cast<int32_t>(Result::PlayerOne),
                  OpponentWins = static_cast<int32_t>(Result::Opponent),
                  Draw = static_cast<int32_t>(Result::Draw);

// The running totals in the order of the score boxes below.
std::vector<int32_t> totals(const Snapshot& s) { return {s.playerOne, s.playerTwo, s.computer, s.draws}; }

// What the seam was asked to do during one input, read from the recorder's log.
struct Heard {
    std::vector<int> cues;
    std::vector<std::string> shows; // the marks shown, as "X 7", in order
    int beeps = 0, repaints = 0;
    std::vector<std::string> boxTexts[4]; // texts written to each score box, in order
    std::vector<std::string> status;      // texts written to the status line
};

const char* const BoxPrefixes[4] = {"text one ", "text two ", "text computer ", "text draws "};
const char* const StatusPrefix = "text status ";

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

Heard hear(const std::vector<std::string>& calls)
{
    Heard heard;
    for (const std::string& call : calls) {
        if (startsWith(call, "cue ")) heard.cues.push_back(std::stoi(call.substr(4)));
        if (startsWith(call, "show ")) heard.shows.push_back(call.substr(5));
        heard.beeps += call == "beep";
        heard.repaints += call == "repaint";
        if (startsWith(call, StatusPrefix)) heard.status.push_back(call.substr(std::strlen(StatusPrefix)));
        for (int box = 0; box < 4; ++box)
            if (startsWith(call, BoxPrefixes[box]))
                heard.boxTexts[box].push_back(call.substr(std::strlen(BoxPrefixes[box])));
    }
    return heard;
}

constexpr int Centre[9] = {7, 8, 9, 12, 13, 14, 17, 18, 19};
bool isCentre(int cell) { return std::find(std::begin(Centre), std::end(Centre), cell) != std::end(Centre); }

// The grid's lines, worked out once, with the cell numbers in a plain array for speed.
struct Line {
    int length;
    int cells[5];
    Direction direction;
    bool centre; // all its cells among the nine of a Classic game
    bool full(const int32_t* marks) const
    {
        for (int i = 0; i < length; ++i)
            if (marks[cells[i]] != 1) return false;
        return true;
    }
};

const std::vector<Line>& lines()
{
    static const std::vector<Line> all = [] {
        std::vector<Line> out;
        for (const auto& run : gridRuns()) {
            Line line{static_cast<int>(run.first.size()),
                      {},
                      run.second,
                      std::all_of(run.first.begin(), run.first.end(), isCentre)};
            std::copy(run.first.begin(), run.first.end(), line.cells);
            out.push_back(line);
        }
        return out;
    }();
    return all;
}

// A complete line of three of one player on the nine centre cells.
bool classicLine(const int32_t* marks)
{
    for (const Line& line : lines())
        if (line.centre && line.full(marks)) return true;
    return false;
}

// The scoring event of a Plus click: the longest new line decides; between new lines of the same
// length, four or five, player one's wins; between new lines of three, the one checked last wins, the
// checks going rows, columns, diagonals, and player one before the second player in each.
struct PlusEvent {
    int length = 0; // 0 when the click completed no new line
    bool o = false;
    int rank = -1;
};

PlusEvent plusEvent(const Snapshot& before, const Snapshot& after)
{
    PlusEvent best;
    for (const Line& line : lines()) {
        for (bool o : {false, true}) {
            if (!line.full(o ? after.o : after.x) || line.full(o ? before.o : before.x)) continue;
            const int length = line.length;
            const int rank = length == 3 ? 2 * static_cast<int>(line.direction) + o : !o;
            if (length > best.length || (length == best.length && rank > best.rank)) best = {length, o, rank};
        }
    }
    return best;
}

std::vector<int> newMarks(const int32_t* before, const int32_t* after)
{
    std::vector<int> cells;
    for (int cell = 1; cell <= CellCount; ++cell)
        if (after[cell] && !before[cell]) cells.push_back(cell);
    return cells;
}

std::string decimal(int32_t n) { return std::to_string(n); }

std::string cellList(const std::vector<int>& cells)
{
    std::string text = "{";
    for (int cell : cells)
        text += (text.size() > 1 ? " " : "") + decimal(cell);
    return text + "}";
}

// The order in which a Plus click tests the cells: the nine centre cells, then the outer sixteen.
const std::vector<int>& plusOrder()
{
    static const std::vector<int> order = [] {
        std::vector<int> cells(std::begin(Centre), std::end(Centre));
        for (int cell = 1; cell <= CellCount; ++cell)
            if (!isCentre(cell)) cells.push_back(cell);
        return cells;
    }();
    return order;
}

} // namespace

void sendButton(Game& game, Seam& seam, Input input)
{
    switch (input) {
    case Input::LeftClick: break;
    case Input::RightClick: rightClick(game, seam); break;
    case Input::NewGame: pressNewGame(game, seam); break;
    case Input::EndGame: pressEndGame(game, seam); break;
    case Input::Computer: pressOption(game, seam, OptionButton::Computer); break;
    case Input::Human: pressOption(game, seam, OptionButton::Human); break;
    case Input::Classic: pressOption(game, seam, OptionButton::Classic); break;
    case Input::Plus: pressOption(game, seam, OptionButton::Plus); break;
    case Input::SoundButton: pressSoundButton(game, seam); break;
    }
}

std::vector<int> freeCells(const Game& game)
{
    std::vector<int> cells;
    for (int cell = 1; cell <= CellCount; ++cell)
        if ((game.options.mode == Mode::Plus || isCentre(cell)) && game.round.board.isFree(cell))
            cells.push_back(cell);
    return cells;
}

void RulesOracle::before(Input input, const CellSet& hits)
{
    input_ = input;
    hits_ = hits;
    before_ = takeSnapshot(game_);
}

std::string RulesOracle::after(const std::vector<std::string>& calls)
{
    const Snapshot now = takeSnapshot(game_);
    std::string broken = input_ == Input::LeftClick ? afterClick(now, calls) : afterButton(now, calls);
    if (broken.empty()) broken = brokenInvariant(game_, modeOnGrid_);
    if (!broken.empty()) return broken;

    // Whatever the input, each score box shows the decimal form of its total.
    const Heard heard = hear(calls);
    const std::vector<int32_t> sums = totals(now);
    for (int box = 0; box < 4; ++box) {
        if (!heard.boxTexts[box].empty()) boxes_[box] = heard.boxTexts[box].back();
        if (boxes_[box] != decimal(sums[box]))
            return std::string(BoxPrefixes[box]) + "shows \"" + boxes_[box] + "\" for a total of " +
                   decimal(sums[box]);
    }
    return {};
}

std::string RulesOracle::afterClick(const Snapshot& now, const std::vector<std::string>& calls) const
{
    const Snapshot& was = before_;
    const Heard heard = hear(calls);
    if (!was.inProgress) {
        if (!calls.empty() || std::memcmp(&now, &was, sizeof now) != 0)
            return "a click with no game in progress did something";
        return {};
    }
    for (int cell = 1; cell <= CellCount; ++cell)
        if ((was.x[cell] && !now.x[cell]) || (was.o[cell] && !now.o[cell]))
            return "a mark vanished from cell " + decimal(cell);

    // The side whose turn it is marks the free cell that was hit. Handed several cells, the click marks
    // every free one of the mode's grid, Classic in row order, Plus the centre first and then the outer
    // cells in cell order, the sides alternating with the count; against the computer it stops at the
    // computer's turn, which is the computer's own reply.
    const bool classic = !was.plus;
    std::vector<int> wantX, wantO;
    std::vector<std::string> wantShows;
    for (int cell : classic ? std::vector<int>(std::begin(Centre), std::end(Centre)) : plusOrder()) {
        if (!hits_.contains(cell) || was.x[cell] || was.o[cell]) continue;
        const bool xToMove = (was.turns + static_cast<int>(wantShows.size())) % 2 == 0;
        if (!xToMove && was.computerOpponent) break;
        (xToMove ? wantX : wantO).push_back(cell);
        wantShows.push_back((xToMove ? "X " : "O ") + decimal(cell));
    }
    const int placed = static_cast<int>(wantShows.size());
    std::sort(wantX.begin(), wantX.end());
    std::sort(wantO.begin(), wantO.end());
    const std::vector<int> xs = newMarks(was.x, now.x), os = newMarks(was.o, now.o);
    if (xs != wantX)
        return "the click placed X on " + cellList(xs) + " where the rules say " + cellList(wantX);
    if (!was.computerOpponent && os != wantO)
        return "the click placed O on " + cellList(os) + " where the rules say " + cellList(wantO);

    // Against the computer it answers a mark while a free cell is left for it, unless a Classic line of X
    // has already ended the game; the pause and the count of its mark come first all the same.
    const bool replyStep = was.computerOpponent && placed == 1 && was.turns + 1 <= (classic ? 7 : 23);
    const bool lineX = classicLine(now.x), lineO = classicLine(now.o);
    const bool computerMoved = replyStep && !(classic && lineX);
    const std::vector<int> computer = was.computerOpponent ? os : std::vector<int>{};
    if (computer.size() != (computerMoved ? 1u : 0u))
        return "the computer placed " + decimal(static_cast<int>(computer.size())) + " marks";
    if (now.turns != was.turns + placed + replyStep) return "the turns count " + decimal(now.turns);
    // Each mark is shown as it goes on, in the order the click tests the cells, the computer's last.
    if (computerMoved) wantShows.push_back("O " + decimal(computer[0]));
    if (heard.shows != wantShows) return "the marks are not shown one by one in the order of the click";

    // The result: a Classic game ends on a line or on nine marks, a Plus game on the full grid.
    int32_t gain[4] = {0, 0, 0, 0}; // player one, player two, computer, draws
    const int32_t opponent = was.computerOpponent ? 2 : 1;
    int scoreCue = 0;
    bool ends = false, beep = false, repaint = false;
    const char* status = nullptr;
    if (classic) {
        int centreMarks = 0;
        for (int cell : Centre)
            centreMarks += now.x[cell] + now.o[cell];
        const int32_t result = lineX              ? PlayerOneWins
                               : lineO            ? OpponentWins
                               : centreMarks == 9 ? Draw
                                                  : NoResult;
        if (now.result != result)
            return "result " + decimal(now.result) + " where the rules say " + decimal(result);
        ends = result != NoResult;
        status = result == PlayerOneWins  ? "PLAYER ONE WINS!"
                 : result == OpponentWins ? (was.computerOpponent ? "COMPUTER WINS!" : "PLAYER TWO WINS!")
                 : result == Draw         ? "GAME'S A DRAW"
                                          : nullptr;
        gain[result == PlayerOneWins ? 0 : result == OpponentWins ? opponent : 3] += ends;
        scoreCue = result == PlayerOneWins ? 4 : result == OpponentWins ? 5 : 0;
        beep = result == Draw;
    }
    else {
        if (now.result != NoResult) return "a result in a Plus game";
        const PlusEvent event = plusEvent(was, now);
        ends = now.turns > 24;
        status = ends ? " 'ROUND OVER '" : nullptr;
        if (event.length != 0) {
            gain[event.o ? opponent : 0] += event.length == 3 ? 1 : event.length == 4 ? 3 : 5;
            scoreCue = 3 + (event.length == 3 ? 1 : event.length == 4 ? 3 : 5) + event.o;
        }
        beep = ends && event.length == 0;
        repaint = event.length > 3;
    }
    if (now.inProgress != (ends ? 0 : 1))
        return ends ? "the game goes on after its end" : "the game ended early";

    const std::vector<int32_t> was4 = totals(was), now4 = totals(now);
    for (int i = 0; i < 4; ++i)
        if (now4[i] != was4[i] + gain[i])
            return "total " + decimal(i) + " went from " + decimal(was4[i]) + " to " + decimal(now4[i]) +
                   " where the rules add " + decimal(gain[i]);

    // Sounds: a cue for each mark and one for the scored event, all silenced while the switch is off;
    // the beep is no cue and sounds whatever the switch says.
    std::vector<int> cues;
    if (was.soundOn) {
        cues.insert(cues.end(), placed + computerMoved, 3);
        if (scoreCue) cues.push_back(scoreCue);
    }
    if (heard.cues != cues) return "the cues heard are not the ones the click calls for";
    if (heard.beeps != (beep ? 1 : 0)) return beep ? "no beep" : "a beep where none belongs";
    if ((heard.repaints != 0) != repaint)
        return repaint ? "no repaint for a long line" : "an unasked repaint";
    const std::vector<std::string> wantStatus =
        status ? std::vector<std::string>{status} : std::vector<std::string>{};
    if (heard.status != wantStatus) return "the status line is not the announcement of the result";
    // The three point boxes are rewritten together for a scored event, the draws box for a draw.
    for (int box = 0; box < 4; ++box)
        if (static_cast<int>(heard.boxTexts[box].size()) != (box == 3 ? gain[3] : scoreCue != 0))
            return std::string(BoxPrefixes[box]) + "written " +
                   decimal(static_cast<int>(heard.boxTexts[box].size())) + " times";
    return {};
}

std::string RulesOracle::afterButton(const Snapshot& now, const std::vector<std::string>& calls)
{
    const Snapshot& was = before_;
    const Heard heard = hear(calls);
    Snapshot expected = was;
    const bool idle = !was.inProgress;
    bool cue = true;
    switch (input_) {
    case Input::LeftClick: break;
    case Input::RightClick:
    case Input::NewGame:
        if (input_ == Input::RightClick && !idle) {
            cue = false; // refused during a game
            break;
        }
        std::fill(std::begin(expected.x), std::end(expected.x), 0);
        std::fill(std::begin(expected.o), std::end(expected.o), 0);
        expected.turns = 0;
        expected.inProgress = 1;
        expected.result = NoResult;
        modeOnGrid_ =
            was.plus ? Mode::Plus : Mode::Classic; // the options cannot change until this game has ended
        if (heard.status != std::vector<std::string>{" "}) return "the game start leaves the status line";
        break;
    case Input::EndGame: expected.inProgress = 0; break;
    case Input::Computer:
    case Input::Human:
    case Input::Classic:
    case Input::Plus:
        cue = idle; // refused silently during a game
        if (!idle) break;
        if (input_ == Input::Computer || input_ == Input::Human)
            expected.computerOpponent = input_ == Input::Computer;
        else
            expected.plus = input_ == Input::Plus;
        break;
    case Input::SoundButton: expected.soundOn = !was.soundOn; break;
    }
    if (std::memcmp(&now, &expected, sizeof now) != 0) return "a button did more or less than its rule";
    if (heard.cues != (cue ? std::vector<int>{1} : std::vector<int>{}))
        return "a button's cue is missing or a game sound played";
    if (heard.beeps != 0) return "a button beeped";
    const bool speakerShown = std::count(calls.begin(), calls.end(), "speaker show") != 0;
    const bool speakerHidden = std::count(calls.begin(), calls.end(), "speaker hide") != 0;
    if (input_ == Input::SoundButton && (speakerShown == speakerHidden || speakerShown != (now.soundOn == 1)))
        return "the speaker picture does not follow the sound switch";
    return {};
}
