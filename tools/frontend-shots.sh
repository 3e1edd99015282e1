#!/usr/bin/env bash
# Takes the screenshots of every front-end panel for docs/frontend.md, each
# from a headless session on a data folder of its own; a few sessions start from saved keys
# (coins, a best score) written into a fresh settings.db.
#   tools/frontend-shots.sh [BINARY] [OUT_DIR]   (defaults: build/skyclimb, docs/screenshots/frontend)
set -euo pipefail
BIN=${1:-build/skyclimb}
OUT=${2:-docs/screenshots/frontend}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# seed NAME KEY=VALUE...: a data folder whose settings.db holds these keys (a whole number is
# saved as an integer, anything else as a string).
seed() {
  local dir="$WORK/$1"; shift
  mkdir -p "$dir"
  python3 - "$dir/settings.db" "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")
for kv in sys.argv[2:]:
    k, v = kv.split("=", 1)
    db.execute("INSERT OR REPLACE INTO prefs VALUES(?, ?)", (k, int(v) if v.lstrip("-").isdigit() else v))
db.commit()
PY
}
# shoot NAME FRAMES SCRIPT [ARGS...]: runs a session; SCRIPT's lines are the input script.
shoot() {
  local name=$1 frames=$2 script=$3; shift 3
  mkdir -p "$WORK/$name"
  printf '%b' "$script" > "$WORK/$name.txt"
  "$BIN" --headless --frames "$frames" --data-dir "$WORK/$name" --input "$WORK/$name.txt" "$@" > /dev/null 2>&1
}
ADULT='130 click AgeTensUp\n132 click AgeTensUp\n134 click AgeOnesUp\n150 click AgeConfirm\n'
PAST_GATE="ageEntered=1 userAge=21 consent=1"

shoot first 200 "$ADULT" --screenshot 60:"$OUT/splash.png" --screenshot 125:"$OUT/age_gate.png" \
  --screenshot 190:"$OUT/consent.png"
shoot age00 200 '130 click AgeConfirm\n' --screenshot 190:"$OUT/age_gate_00.png"
seed menu $PAST_GATE coins=40 highscore=57 lastscore=31
shoot menu 460 '200 click ShopButton\n300 click PanelBackButton\n340 click StoreButton\n' \
  --screenshot 190:"$OUT/main_menu.png" --screenshot 280:"$OUT/shop.png" --screenshot 450:"$OUT/coin_store.png"
seed ask $PAST_GATE coins=400
shoot ask 260 '140 click ShopButton\n200 click Character_viking\n' --screenshot 250:"$OUT/shop_buy_question.png"
seed buy $PAST_GATE coins=400
shoot buy 380 '140 click ShopButton\n200 click Character_viking\n250 click BuyCharacterConfirm\n' \
  --screenshot 350:"$OUT/unlocked.png"
seed missing $PAST_GATE coins=40
shoot missing 260 '140 click ShopButton\n200 click Character_ninja\n' --screenshot 250:"$OUT/shop_coins_missing.png"
seed selected $PAST_GATE coins=250 vikingUnlocked=1 selectedSkin=viking
shoot selected 200 '' --screenshot 190:"$OUT/main_menu_selected_character.png"
seed records $PAST_GATE highscore=230 lastscore=41 achievement_score_100=1 achievement_score_200=1 \
  bestRun0Score=230 bestRun0Date=2027-01-04 bestRun0Character=viking \
  bestRun1Score=118 bestRun1Date=2027-01-03 bestRun1Character=knight \
  bestRun2Score=41 bestRun2Date=2027-01-05 bestRun2Character=ninja
# The platform's board holds what this device reported to it (the sandbox keeps it in social.db).
python3 - "$WORK/records/social.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS scores(leaderboard TEXT NOT NULL, score INTEGER NOT NULL)")
db.executemany("INSERT INTO scores VALUES('CgkIskyclimbEAIQAQ', ?)", [(230,), (118,), (41,)])
db.commit()
PY
shoot records 460 '140 click LeaderboardButton\n260 click AchievementsButton\n360 click PanelBackButton
400 click PlatformBoardButton\n' --screenshot 250:"$OUT/best_runs.png" --screenshot 350:"$OUT/achievements.png" \
  --screenshot 450:"$OUT/platform_board.png"
seed pack $PAST_GATE
shoot pack 420 '140 click StoreButton\n200 click BuyGoldpack2\n240 click PurchaseConfirm\n' \
  --screenshot 230:"$OUT/purchase_confirm.png" --screenshot 400:"$OUT/purchase_celebration.png"
seed privacy $PAST_GATE
shoot privacy 220 '140 click privacyPolicyButton\n' --screenshot 210:"$OUT/privacy.png"
seed advert $PAST_GATE
shoot advert 360 '260 click VideoButton\n' --screenshot 320:"$OUT/advert.png"
seed run $PAST_GATE coins=60 highscore=3
shoot run 640 '40 click PauseButton\n130 click ResumeButton\n160 kill\n' --play \
  --screenshot 38:"$OUT/in_game.png" --screenshot 125:"$OUT/pause.png" --screenshot 290:"$OUT/game_over_offer.png" \
  --screenshot 620:"$OUT/game_over_after.png"
# The revive of the coin-figure check: 150 coins, 2 picked up, 20 paid, 6 more picked up after
# the revive, so the second panel shows 138 and "+6", as the run's counter and settings.db do.
seed revived $PAST_GATE coins=150 highscore=100
AFTER_REVIVE=$(for f in $(seq 420 30 630); do printf '%s tap 360 700\\n' "$f"; done)
shoot revived 800 "30 tap 360 700\n200 kill\n340 click ReviveCoinsButton\n${AFTER_REVIVE}660 kill\n" \
  --play --seed 4 --screenshot 790:"$OUT/game_over_revived.png"
seed best $PAST_GATE
shoot best 500 '20 tap 360 700\n65 tap 360 700\n110 tap 360 700\n155 tap 360 700\n200 tap 360 700\n260 kill\n' \
  --play --screenshot 400:"$OUT/game_over_best.png"
seed share $PAST_GATE highscore=42 newHighScore=1
shoot share 200 '' --screenshot 190:"$OUT/share.png"
seed overlay $PAST_GATE
shoot overlay 200 '40 click PauseButton\n100 click PauseHomeButton\n' --play --screenshot 118:"$OUT/transition.png"
seed alert $PAST_GATE
shoot alert 330 '140 click StoreButton\n200 click BuyGoldpack1\n215 click PurchaseConfirm\n' \
  --sandbox store=failed --screenshot 320:"$OUT/alert.png"
echo "screenshots in $OUT"
