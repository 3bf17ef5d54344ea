// An oracle of the game's rules for random play, written from the rules of the game rather than from
// its code: from the state before an input and the state after it, with what the seam was asked to do
// meanwhile, it knows whether a mark had to be placed and by whom, whether the computer had to answer,
// how the game had to end, which running total had to change, by how much, what the score boxes and
// the status line must show, which sounds may be heard and when the beep sounds. The randomized test
// and the fuzzer ask it after every input, the click that ends a game included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/seam.h"
#include "tests/support/invariants.h"

// Every input the player can give the game; a left click also carries the cells under it.
enum class Input { LeftClick, RightClick, NewGame, EndGame, Computer, Human, Classic, Plus, SoundButton };
constexpr int InputCount = 9;

// Sends an input other than a left click to the game, which speaks through the seam.
void sendButton(Game& game, Seam& seam, Input input);

// The free cells of the part of the grid that the current mode plays on, where a move can go.
std::vector<int> freeCells(const Game& game);

// Watches one game.
class RulesOracle {
  public:
    explicit RulesOracle(const Game& game) : game_(game) {}

    // Takes the state before an input. For a left click, `hits` are the cells handed to the game with
    // it: none when it landed on no cell, several if the front end found several under the point.
    void before(Input input, const CellSet& hits = {});

    // Checks the state after the input, with the seam calls it made as a recorder logs them. Returns a
    // description of the first broken rule, or an empty string when all hold.
    std::string after(const std::vector<std::string>& calls);

    ModeOnGrid modeOnGrid() const { return modeOnGrid_; }

    // The game as plain numbers: 1 for a mark on a cell, true and false as 1 and 0.
    struct Snapshot {
        int32_t x[26], o[26];
        int32_t turns, inProgress, result, computerOpponent, plus, soundOn;
        int32_t playerOne, playerTwo, computer, draws;
    };

  private:
    std::string afterClick(const Snapshot& now, const std::vector<std::string>& calls) const;
    std::string afterButton(const Snapshot& now, const std::vector<std::string>& calls);

    const Game& game_;
    Input input_ = Input::RightClick;
    CellSet hits_;
    Snapshot before_{};
    ModeOnGrid modeOnGrid_;
    std::string boxes_[4] = {"0", "0", "0", "0"}; // what the score boxes show: "0" at start-up
};
