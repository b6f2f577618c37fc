#pragma once

// Why a game is over, for the result screen and the turn's outcome. Kept in memory only: a saved
// game is never an ended one.
enum class GameEnd {
    NotOver,      // still being played
    BoardFull,    // no empty cell left for the announced balls
    MovesRunOut,  // move mode: the last move was made
    TimeRunOut,   // time mode: the clock reached zero
    PlayerEnded,  // the player ended the game from the game screen
};
