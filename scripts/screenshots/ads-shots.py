#!/usr/bin/env python3
"""Photographs the ads, the test store, the rate card and the connecting popup on the desktop
renderer: popboard --headless --render under a virtual display, driven through its console.

    xvfb-run -a -s '-screen 0 1024x768x24' scripts/screenshots/ads-shots.py build/release/popboard OUTDIR

Writes desktop-ads-<state>.png into OUTDIR (half the canvas's size).
"""
import json
import os
import subprocess
import sys
import tempfile


class Game:
    def __init__(self, binary, data_dir):
        self.p = subprocess.Popen([binary, "--headless", "--render", "--render-scale", "0.5", "--seed", "3",
                                   "--now", "2026-12-22T10:00:00", "--data-dir", data_dir],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        if not answer.get("ok"):
            print("refused:", line, answer, file=sys.stderr)
        return answer

    def state(self):
        return self.send("state")

    def wait_for(self, done, most=400):
        for _ in range(most):
            if done(self.state()):
                return True
            self.send("frames 6")
        raise RuntimeError("waited in vain")

    def showing(self):
        return self.state()["ads"]["network"]["showing"]

    def win_level(self):
        for _ in range(40):
            if "ScreenWin" in self.state()["screens"]:
                break
            for b in self.send("bubbles")["bubbles"]:
                if b["face"] == "up" and b["canPop"] and b["onCanvas"]:
                    self.send("press %d" % b["index"])
            self.send("wait 0.5")
        self.send("wait 2.5")

    def close_ad(self):
        if self.showing():
            self.send("wait 3.1")
            self.send("ads close")

    def quit(self):
        self.send("quit")
        self.p.wait()


def main():
    binary, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    shot = lambda game, name: game.send("screenshot " + os.path.join(out, "desktop-ads-%s.png" % name))
    data = tempfile.mkdtemp(prefix="popboard-ads-shots-")
    game = Game(binary, data)
    game.send("frames 30")
    game.send("tap PolicyView/okButton")
    game.send("wait 3")
    game.win_level()
    game.send("tap ScreenWin/nextLevelButton")
    # The loading screen of level 2 ends with an interstitial.
    game.wait_for(lambda s: s["ads"]["network"]["showing"] is not None)
    game.send("wait 0.8")
    shot(game, "interstitial")
    game.send("wait 2.5")
    shot(game, "interstitial-close")
    game.send("ads close")
    game.send("wait 1.5")
    shot(game, "banner-menu")
    game.send("store buy")
    game.send("frames 10")
    shot(game, "store-sheet")
    game.send("store answer cancel")
    game.send("adstest show_connecting")
    game.send("frames 10")
    shot(game, "connecting")
    game.send("adstest hide_connecting")
    game.send("tap ScreenMenu/playButton")
    game.send("wait 3")
    for b in game.send("bubbles")["bubbles"][:5]:
        game.send("press %d" % b["index"])
    game.send("wait 0.5")
    shot(game, "banner-level")
    game.win_level()
    game.send("tap ScreenWin/doubleRewardMoneyButton")
    game.send("wait 4.6")
    shot(game, "rewarded")
    game.send("wait 6")
    shot(game, "rewarded-end")
    game.send("ads close")
    game.wait_for(lambda s: "ScreenMenu" in s["screens"])
    game.close_ad()
    # The minute of the first prompt, then a level's end asks for the rate card.
    game.send("wait 60")
    game.send("tap ScreenMenu/playButton")
    game.send("wait 3")
    game.win_level()
    game.wait_for(lambda s: s["review"]["cardShown"], 50)
    game.send("tap houseReviewStar4")
    game.send("frames 5")
    shot(game, "rate-card")
    game.send("review dismiss")
    game.quit()


if __name__ == "__main__":
    main()
