#pragma once
// Background music: pieces requested by number, played from the GM or GS folder through the
// media command layer, restarted by a polling timer when they end.
#include <string>

namespace orun {

class Game;

// Base file name of piece n, "" for 0 and for numbers the table does not define.
std::string PieceName(int n);
// The MIDI file of the current track for the current mode, "" when the mode plays nothing.
std::string TrackPath(Game& game);
void RequestPiece(Game& game, int n);
void MusicPollTick(Game& game);
// Start-up: the probe of the player and the choice of GM, GS or no music.
void MusicStartupProbe(Game& game);
void MusicStartupChoice(Game& game);
// Reads "MidiFile" of Orun.ini into MidiMode (GS when the value is not one of the three).
void ReadMusicChoice(Game& game);
// Why the chosen music cannot be heard (no audio device, no soundfont), or "".
std::string MusicSilence(Game& game);
// The soundfont the music plays with.
std::string SoundFontInUse(Game& game);
// The set-up dialog; `settings` shows it as the system panel's music settings.
void ShowMusicSetup(Game& game, bool settings);
void MusicSettings(Game& game);

}  // namespace orun
