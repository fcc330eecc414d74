#!/usr/bin/env python3
"""Writes the games-service screen templates (sign-in sheet, achievements, leaderboard, the
achievement banner) into content/screens/home/. The layout lives here as a few helpers so that
the four screens share one look; re-run after changing it and commit the JSON."""
import json
import os
import sys

PURPLE = [0.42, 0.3, 0.56, 1]
PINK = [0.96, 0.45, 0.58, 1]
GREEN = [0.36, 0.78, 0.5, 1]
GREY = [0.55, 0.5, 0.62, 1]
WHITE = [1, 1, 1, 1]
CARD = [1, 1, 1, 1]
SOFT = [0.96, 0.93, 0.98, 1]
GOLD = [1.0, 0.74, 0.3, 1]
LOCKED = [0.82, 0.79, 0.86, 1]
TAB = [0.92, 0.87, 0.96, 1]


def rect(amin, amax, pivot, pos, size):
    return {"anchorMin": amin, "anchorMax": amax, "pivot": pivot, "pos": pos, "size": size}


def node(name, r, components=None, children=None, active=None):
    n = {"name": name, "rect": r}
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n


def image(color, radius=0, raycast=False):
    return {"type": "Image", "color": color, "cornerRadius": radius, "raycastTarget": raycast}


def label(text, size, color, bold=False, key=None, icon=None, align=None, wrap=False, best_fit=False):
    c = {"type": "Label", "text": text, "fontSize": size, "color": color, "bold": bold, "wrap": wrap}
    if key:
        c["key"] = key
    if icon:
        c["icon"] = icon
    if align:
        c["align"] = align
    if best_fit:
        c["bestFit"] = True
    return c


def fill(inset_x=0, inset_y=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-inset_x, -inset_y])


def at(ax, ay, x, y, w, h, pivot=(0.5, 0.5)):
    return rect([ax, ay], [ax, ay], list(pivot), [x, y], [w, h])


def button(name, r, color, text_node, radius=None):
    radius = radius if radius is not None else r["size"][1] / 2
    return node(name, r, [image(color, radius, True), {"type": "Button"}], [text_node])


def icon_button(name, r, color, icon, icon_color=WHITE):
    return button(name, r, color, node(name + "Icon", fill(), [label("", r["size"][1] * 0.56, icon_color, True, icon=icon)]))


def text_button(name, r, color, text, key, text_color=WHITE):
    # key None: the screen sets the text itself.
    return button(name, r, color, node(name.replace("Button", "") + "Text", fill(24), [label(text, 36, text_color, True, key=key, best_fit=True)]))


def screen_root(name, cls, layer, children, backdrop=(0.3, 0.2, 0.38, 0.6), extra=None, raycast=True):
    section = {"class": cls, "guiLayer": layer, "offsetZ": 0, "appearEffect": "Alpha", "fadeEffect": "Alpha", "buttonClickAudioClip": "click"}
    section.update(extra or {})
    return {"name": name, "rect": fill(), "components": [{"type": "CanvasGroup", "alpha": 1}, image(list(backdrop), 0, raycast)],
            "screen": section, "children": children}


def header(title, key, icon):
    return [
        node("titleBubble", at(0.5, 0, 0, 92, 112, 112), [image(PINK, 56)], [node("titleIcon", fill(), [label("", 64, WHITE, True, icon=icon)])]),
        node("titleText", at(0.5, 0, 0, 176, 560, 70, (0.5, 0)), [label(title, 52, PURPLE, True, key=key, best_fit=True)]),
        icon_button("closeButton", at(1, 0, -70, 92, 88, 88), PURPLE, "close"),
    ]


def sign_in():
    card = node("Panel", at(0.5, 0.5, 0, 0, 620, 700), [image(CARD, 48, True)], [
        node("avatarBubble", at(0.5, 0, 0, 0, 150, 150), [image(PINK, 75)], [node("avatarIcon", fill(), [label("", 92, WHITE, True, icon="person")])]),
        node("titleText", at(0.5, 0, 0, 96, 560, 64, (0.5, 0)), [label("Games account", 46, PURPLE, True, key="games_signin_title", best_fit=True)]),
        node("messageText", at(0.5, 0, 0, 170, 540, 100, (0.5, 0)), [label("Sign in to keep your achievements and see where you stand on the leaderboard.", 28, GREY, wrap=True)]),
        node("namePanel", at(0.5, 0, 0, 296, 540, 110, (0.5, 0)), [image(SOFT, 30)], [
            node("nameCaption", at(0, 0, 30, 16, 380, 34, (0, 0)), [label("Your name", 24, GREY, key="games_name_caption", align="Left")]),
            node("nameText", at(0, 0, 30, 50, 400, 50, (0, 0)), [label("Bubble Fox", 38, PURPLE, True, align="Left", best_fit=True)]),
            icon_button("newNameButton", at(1, 0.5, -58, 0, 84, 84), GOLD, "casino"),
        ]),
        text_button("signInButton", at(0.5, 1, 0, -190, 440, 104), GREEN, "Sign in", None),
        text_button("secondaryButton", at(0.5, 1, 0, -72, 440, 84), TAB, "Not now", None, PURPLE),
    ])
    return screen_root("ScreenSignIn", "ScreenSignIn", "Message", [card],
                       extra={"keySignIn": "games_signin_button", "keySave": "games_save", "keyNotNow": "games_not_now",
                              "keySignOut": "games_sign_out", "keySignInText": "games_signin_text", "keyAccountText": "games_account_text"})


def achievement_row():
    return node("achievementRow", at(0.5, 0, 0, 0, 640, 100, (0.5, 0)), [image(CARD, 28)], [
        node("iconBubble", at(0, 0.5, 58, 0, 76, 76), [image(PINK, 38)], [node("icon", fill(), [label("", 44, WHITE, True, icon="star")])]),
        node("title", at(0, 0, 112, 12, 380, 40, (0, 0)), [label("Title", 30, PURPLE, True, align="Left", best_fit=True)]),
        node("description", at(0, 0, 112, 52, 380, 32, (0, 0)), [label("Description", 22, GREY, align="Left", best_fit=True)]),
        node("progressBack", at(1, 0.5, -80, 18, 120, 14), [image(TAB, 7)], [
            node("progressFill", rect([0, 0], [0, 1], [0, 0.5], [0, 0], [60, 0]), [image(GREEN, 7)])]),
        node("valueText", at(1, 0.5, -80, -14, 130, 36), [label("0/1", 26, PURPLE, True, best_fit=True)]),
        node("earnedMark", at(1, 0.5, -80, 0, 60, 60), [image(GREEN, 30)], [node("earnedIcon", fill(), [label("", 40, WHITE, True, icon="check")])]),
    ])


def achievements():
    children = header("Achievements", "achievements_title", "emoji_events") + [
        node("countText", at(0.5, 0, 0, 250, 560, 40, (0.5, 0)), [label("0 of 9 earned", 28, GREY, key=None, best_fit=True)]),
        node("content", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 304], [640, 960])),
    ]
    return screen_root("ScreenAchievements", "ScreenAchievements", "Popup", children, backdrop=(0.97, 0.93, 0.97, 1),
                       extra={"rowTemplate": achievement_row(), "rowSpacing": 8, "keyCount": "achievements_count",
                              "earnedColor": GOLD, "lockedColor": LOCKED})


def leaderboard_row():
    return node("scoreRow", at(0.5, 0, 0, 0, 640, 84, (0.5, 0)), [image(CARD, 26)], [
        node("rankBubble", at(0, 0.5, 52, 0, 64, 64), [image(SOFT, 32)], [node("rankText", fill(), [label("1", 28, PURPLE, True, best_fit=True)])]),
        node("nameText", at(0, 0.5, 100, 0, 340, 50, (0, 0.5)), [label("Name", 30, PURPLE, True, align="Left", best_fit=True)]),
        node("scoreText", at(1, 0.5, -30, 0, 180, 50, (1, 0.5)), [label("0", 32, PURPLE, True, align="Right", best_fit=True)]),
    ])


def tab(name, x, text, key):
    return button(name, at(0.5, 0, x, 300, 200, 72), TAB, node(name.replace("Tab", "") + "TabText", fill(16), [label(text, 28, PURPLE, True, key=key, best_fit=True)]))


def leaderboard():
    children = header("Leaderboard", "leaderboard_title", "leaderboard") + [
        icon_button("achievementsButton", at(0, 0, 70, 92, 88, 88), GOLD, "emoji_events"),
        tab("todayTab", -212, "Today", "leaderboard_today"),
        tab("weekTab", 0, "Week", "leaderboard_week"),
        tab("allTimeTab", 212, "All time", "leaderboard_all_time"),
        node("content", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 356], [640, 740])),
        node("statusText", at(0.5, 0, 0, 560, 560, 120, (0.5, 0)), [label("Loading…", 30, GREY, wrap=True)]),
        node("playerPanel", at(0.5, 1, 0, -140, 640, 84, (0.5, 0.5)), [image(PINK, 26)], [
            node("playerRank", at(0, 0.5, 52, 0, 64, 64), [image(WHITE, 32)], [node("playerRankText", fill(), [label("-", 28, PINK, True, best_fit=True)])]),
            node("playerName", at(0, 0.5, 100, 0, 340, 50, (0, 0.5)), [label("You", 30, WHITE, True, align="Left", best_fit=True)]),
            node("playerScore", at(1, 0.5, -30, 0, 180, 50, (1, 0.5)), [label("0", 32, WHITE, True, align="Right", best_fit=True)]),
        ]),
        button("accountButton", at(0.5, 1, 0, -50, 440, 76), TAB, node("accountText", fill(28), [label("Account", 28, PURPLE, True, key="games_account_button", best_fit=True)])),
    ]
    return screen_root("ScreenLeaderboard", "ScreenLeaderboard", "Popup", children, backdrop=(0.97, 0.93, 0.97, 1),
                       extra={"rowTemplate": leaderboard_row(), "rowSpacing": 8, "visibleRows": 8, "keyEmpty": "leaderboard_empty",
                              "keyFailed": "leaderboard_failed", "keyLoading": "leaderboard_loading",
                              "selectedTabColor": PINK, "tabColor": TAB, "selectedTabTextColor": WHITE, "tabTextColor": PURPLE,
                              "playerRowColor": PINK, "rowColor": CARD, "playerTextColor": WHITE, "rowTextColor": PURPLE})


def banner():
    panel = node("bannerPanel", at(0.5, 0, 0, 110, 640, 128), [image(CARD, 40)], [
        node("bannerBubble", at(0, 0.5, 72, 0, 96, 96), [image(GOLD, 48)], [node("bannerIcon", fill(), [label("", 56, WHITE, True, icon="emoji_events")])]),
        node("bannerCaption", at(0, 0, 140, 18, 460, 36, (0, 0)), [label("Achievement unlocked!", 26, PINK, True, key="achievement_banner_title", align="Left", best_fit=True)]),
        node("bannerTitle", at(0, 0, 140, 58, 460, 52, (0, 0)), [label("Title", 38, PURPLE, True, align="Left", best_fit=True)]),
    ])
    return screen_root("ScreenAchievementBanner", "ScreenAchievementBanner", "Message", [panel], backdrop=(0, 0, 0, 0), raycast=False,
                       extra={"showSec": 2.6, "slideSec": 0.35, "hiddenY": -140, "showAudioClip": "coin"})


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "screens", "home")
    for tmpl in (sign_in(), achievements(), leaderboard(), banner()):
        with open(os.path.join(out, tmpl["name"] + ".json"), "w", encoding="utf-8") as f:
            json.dump(tmpl, f, indent=1, ensure_ascii=False)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
