#pragma once
// The saved keys: everything the game remembers between launches. Each is read with its
// default and written back at once; none is cached by the game.
namespace PrefKeys {

inline constexpr const char* kCoins = "coins";                      // int, default 0: the one coin balance
inline constexpr const char* kHighscore = "highscore";              // int, default 0: best score
inline constexpr const char* kNewHighScore = "newHighScore";        // int, default 0: 1 after a beaten best
inline constexpr const char* kLastscore = "lastscore";              // int, default 0: the last run's score
inline constexpr const char* kCurrentReviveCount = "currentReviveCount";  // int, default 0
inline constexpr const char* kGameStarted = "gameStarted";          // int, default 0: 1 starts the next run at once
inline constexpr const char* kSelectedSkin = "selectedSkin";        // string, default "knight"
// "soundOn" (int, default 1) belongs to the sound manager: soundManager::kSoundOnKey.
inline constexpr const char* kPlayCount = "playCount";              // int, default 0: 1 once the tutorial was placed
inline constexpr const char* kRespawnCounter = "respawnCounter";    // int, written 3 at launch, never read
inline constexpr const char* kConsent = "consent";                  // int, default 0
inline constexpr const char* kGdprSet = "gdprSet";                  // int, never read
inline constexpr const char* kAgeEntered = "ageEntered";            // int, default 0
inline constexpr const char* kUserAge = "userAge";                  // int, default 0
inline constexpr const char* kAgeAnalytics = "ageAnalytics";        // int, default 0
inline constexpr const char* kAmazonPlatform = "amazonPlatform";    // int, never read
inline constexpr const char* kGameCenterAuth = "gameCenterAuth";    // int, default 0
inline constexpr const char* kSelfieCounter = "selfieCounter";      // int, default 0
inline constexpr const char* kShotToSave = "shotToSave";            // string, never read
inline constexpr const char* kMyLeague = "myLeague";                // string, never written

inline constexpr const char* kDefaultSkin = "knight";
inline constexpr const char* kDefaultLeague = "Ruzivir ero RodiZavid";

}  // namespace PrefKeys
