#!/usr/bin/env python3
"""Writes the Battle mode's screen templates into content/screens/battle/ (and the win screen from
the Classic one, so the two stay alike). Re-run after changing a layout here; the JSON files are the
content the game reads. Coordinates are canvas units of the 720x1280 reference area, y downward."""
import copy
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "screens", "battle")

PURPLE = [0.42, 0.3, 0.56, 1]
GREY = [0.55, 0.5, 0.62, 1]
PINK = [0.96, 0.45, 0.58, 1]
GREEN = [0.36, 0.78, 0.5, 1]
VIOLET = [0.68, 0.52, 0.95, 1]
BLUE = [0.38, 0.62, 0.96, 1]
GOLD = [1.0, 0.78, 0.3, 1]
WHITE = [1, 1, 1, 1]
BACKDROP = [0.99, 0.9, 0.93, 1]
DIM = [0.3, 0.2, 0.38, 0.6]
TRACK = [0.93, 0.9, 0.97, 1]


def rect(amin, amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot), "pos": list(pos), "size": list(size)}


FULL = rect((0, 0), (1, 1))


def node(name, r, components=(), children=()):
    n = {"name": name, "rect": r, "components": list(components)}
    if children:
        n["children"] = list(children)
    return n


def image(color, radius=0, raycast=False):
    return {"type": "Image", "color": color, "cornerRadius": radius, "raycastTarget": raycast}


def label(text, size, color, bold=True, wrap=False, key=None, icon=None):
    c = {"type": "Label", "text": text, "fontSize": size, "color": color, "bold": bold, "wrap": wrap}
    if not icon:
        # Longer languages shrink the text to its box, down to a little over half its size.
        c["bestFit"] = [max(14, round(size * 0.55)), size]
    if key:
        c["key"] = key
    if icon:
        c["icon"] = icon
    return c


def group(alpha=1):
    return {"type": "CanvasGroup", "alpha": alpha}


def bubble(name, pos, size, color, anchor=(0.5, 0.5)):
    """A round bubble with a small shine, the game's decoration."""
    shine = node("shine", rect((0.5, 0.5), pos=(-size * 0.2, -size * 0.22), size=(size * 0.22, size * 0.22)),
                 [image([1, 1, 1, 0.55], size * 0.11)])
    return node(name, rect(anchor, pos=pos, size=(size, size)), [image(color, size / 2)], [shine])


def glows():
    return [node("topGlow", rect((0.5, 0), pos=(-230, 150), size=(440, 440)), [image([1, 0.8, 0.88, 0.55], 220)]),
            node("bottomGlow", rect((0.5, 1), pos=(240, -140), size=(460, 460)), [image([0.86, 0.8, 1, 0.55], 230)])]


def button(name, pos, size, color, text, key, icon=None, anchor=(0.5, 0.5), font=38):
    children = []
    if icon:
        children.append(node(name + "Icon", rect((0, 0.5), pos=(size[1] * 0.62, 0), size=(size[1] * 0.62, size[1] * 0.62)),
                             [label("", size[1] * 0.5, WHITE, icon=icon)]))
    pad = size[1] * 0.9 if icon else 24
    children.append(node(name + "Text", rect((0, 0), (1, 1), pos=(pad / 2, 0), size=(-pad - 24, 0)),
                         [label(text, font, WHITE, key=key)]))
    return node(name, rect(anchor, pos=pos, size=size), [image(color, size[1] / 2, True), {"type": "Button"}], children)


def round_button(name, pos, size, color, icon, anchor=(0.5, 0.5)):
    return node(name, rect(anchor, pos=pos, size=(size, size)), [image(color, size / 2, True), {"type": "Button"}],
                [node(name + "Icon", FULL, [label("", size * 0.55, WHITE, icon=icon)])])


def root(name, layer, components, children, appear="Alpha", fade="Alpha", **values):
    screen = {"class": name, "guiLayer": layer, "offsetZ": 0, "appearEffect": appear, "fadeEffect": fade,
              "buttonClickAudioClip": "click"}
    screen.update(values)
    return {"name": name, "rect": FULL, "components": components, "screen": screen, "children": children}


def tickets_pill(name, pos, text="3/3", width=200, anchor=(0.5, 0)):
    return node(name + "Pill", rect(anchor, pivot=(0.5, 0), pos=pos, size=(width, 76)), [image(TRACK, 38)], [
        node(name + "Icon", rect((0, 0.5), pos=(46, 0), size=(56, 56)), [label("", 46, VIOLET, icon="confirmation_number")]),
        node(name, rect((0, 0), (1, 1), pos=(28, 0), size=(-76, 0)), [label(text, 40, PURPLE)])])


# ---- the race ---------------------------------------------------------------------------------


def race_panel(prefix, who, y, color, name_text):
    """One racer: avatar bubble, name, a bar with round markers, a glow and a red flash."""
    bar = node(prefix + "Slider", rect((0, 0), pos=(104, 50), pivot=(0, 0), size=(504, 22)), [image(TRACK, 11), {"type": "Slider", "min": 0, "max": 1, "value": 0, "interactable": False}], [
        node(prefix + "Fill", rect((0, 0), (0, 1), pivot=(0, 0.5)), [image(color, 11)]),
        node(prefix + "Parts", FULL),
    ])
    return node(prefix + "Panel", rect((0.5, 0), pos=(0, y), size=(640, 92)), [], [
        node(prefix + "Card", FULL, [image([1, 1, 1, 0.94], 30)]),
        node(prefix + "Glow", FULL, [group(0), image([color[0], color[1], color[2], 0.35], 30)]),
        node(prefix + "Red", FULL, [group(0), image([0.95, 0.25, 0.3, 0.45], 30)]),
        bubble(prefix + "Avatar", (52, 0), 64, color, anchor=(0, 0.5)),
        node(prefix + "AvatarIcon", rect((0, 0.5), pos=(52, 0), size=(64, 64)), [label("", 36, WHITE, icon=who)]),
        node(prefix.replace("progress", "").lower() + "NameText", rect((0, 0), pivot=(0, 0), pos=(104, 8), size=(504, 38)),
             [label(name_text, 28, PURPLE)]),
        bar,
    ])


def game_battle():
    player = race_panel("progressPlayer", "star", 156, PINK, "PLAYER #0000")
    bot = race_panel("progressBot", "emoji_events", 258, BLUE, "Opponent")
    # The binder finds "_playerNameText" as "playerNameText" and "_progressPlayerPanel" as "progressPlayerPanel".
    return root("ScreenGameBattleMode", "Main", [group()], [player, bot,
                node("blockCanvasGroup", FULL, [group(0), image([0, 0, 0, 0], 0, True)])],
                appear="None", fade="None", timeShowPlayerProgress=0.5, timeHidePlayerProgress=0.25,
                timeShowBotProgress=0.25, timeHideBotProgress=0.25)


def countdown():
    return root("ScreenMenuBattleMode", "Top", [group()], [
        node("countBubble", rect((0.5, 0.5), pos=(0, -40), size=(300, 300)), [image([0.96, 0.45, 0.58, 0.92], 150)], [
            node("countShine", rect((0.5, 0.5), pos=(-70, -78), size=(60, 60)), [image([1, 1, 1, 0.5], 30)]),
            node("timerText", FULL, [label("3", 200, WHITE)]),
        ]),
        node("hintPanel", rect((0.5, 0.5), pos=(0, 190), size=(600, 110)), [image([1, 1, 1, 0.94], 40)], [
            node("hintText", FULL, [label("Pop the bubbles with a ring before your opponent!", 30, PURPLE, wrap=True, key="battle_rounds_hint")])]),
    ], appear="Alpha", fade="Alpha", countAudioClip="battle_count", goAudioClip="battle_go")


# ---- the search -------------------------------------------------------------------------------


def found_bot():
    def card(name, x, color, icon):
        return node(name, rect((0.5, 0.5), pos=(x, 0), size=(280, 360)), [image(WHITE, 44)], [
            bubble(name + "Avatar", (0, 110), 150, color, anchor=(0.5, 0)),
            node(name + "Icon", rect((0.5, 0), pos=(0, 110), size=(150, 150)), [label("", 80, WHITE, icon=icon)]),
        ])
    player = card("playerCard", -170, PINK, "star")
    player["children"].append(node("playerText", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -40), size=(-24, 60)), [label("PLAYER #0000", 30, PURPLE)]))
    player_anim = node("playerFoundAppearObject", rect((0.5, 0.5), pos=(-700, 40), size=(280, 360)),
                       [{"type": "AnimationObject", "showState": {"duration": 0.45, "pos": [-170, 40], "ease": 23},
                         "hideState": {"duration": 0.3, "pos": [-700, 40], "ease": 22}}], [dict(player, rect=FULL)])
    bot = card("botCard", 170, BLUE, "emoji_events")
    bot_card = node("botCardFrame", rect((0.5, 0.5), pos=(170, 40), size=(280, 360)), [], [dict(bot, rect=FULL)])
    searching = node("botFoundAppearObject", rect((0.5, 0.5), pos=(170, 150), size=(240, 60)),
                     [{"type": "AnimationObject", "showState": {"duration": 0.35, "pos": [170, 150], "ease": 23},
                       "hideState": {"duration": 0.3, "pos": [800, 150], "ease": 22}}],
                     [node("searchingText", FULL, [label("? ? ?", 40, GREY)])])
    name = node("botNameAppearObject", rect((0.5, 0.5), pos=(800, 150), size=(256, 60)),
                [{"type": "AnimationObject", "showState": {"duration": 0.45, "pos": [170, 150], "ease": 23},
                  "hideState": {"duration": 0.3, "pos": [800, 150], "ease": 22}}],
                [node("botText", FULL, [label("Opponent", 30, PURPLE)])])
    title = node("titleCanvasGroup", rect((0.5, 0.5), pos=(0, -330), size=(660, 120)), [group()], [
        node("titleText", FULL, [label("Looking for an opponent...", 44, PURPLE, wrap=True, key="battle_searching")])])
    vs = node("vsBubble", rect((0.5, 0.5), pos=(0, 40), size=(120, 120)), [image(GOLD, 60)],
              [node("vsText", FULL, [label("VS", 48, WHITE, key="battle_vs")])])
    return root("ScreenFoundBot", "Popup", [group(), image(BACKDROP, 0, True)],
                glows() + [title, bot_card, player_anim, searching, name, vs],
                keyTitleFounding="battle_searching", keyTitleFound="battle_found", foundAudioClip="battle_found")


# ---- the end of a battle ----------------------------------------------------------------------


def offer(name, title_key, title_text, text_key, text_text, faded):
    def wrap(group_name, child, y):
        if not faded:
            return dict(child, rect=rect((0.5, 0), pos=(0, y), size=child["rect"]["size"]))
        return node(group_name, rect((0.5, 0), pos=(0, y), size=child["rect"]["size"]), [group(0)], [dict(child, rect=FULL)])
    start = button("startForTicketButton", (0, 0), (480, 112), GREEN, "Play for a ticket", "battle_play_ticket", icon="confirmation_number")
    video = button("getAdsTicketsButton", (0, 0), (480, 112), PINK, "Play for a video", "battle_play_video", icon="play_arrow")
    menu = button("menuButton", (0, 0), (300, 96), VIOLET, "Menu", "button_menu", icon="home", font=34)
    card = node("offerCard", rect((0.5, 0.5), pos=(0, 10), size=(620, 620)), [image(WHITE, 48)], [
        bubble("offerBubble", (0, 0), 130, PINK if faded else GREEN, anchor=(0.5, 0)),
        node("offerBubbleIcon", rect((0.5, 0), pos=(0, 0), size=(130, 130)), [label("", 70, WHITE, icon="replay" if faded else "emoji_events")]),
        node("offerTitle", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 96), size=(-48, 70)), [label(title_text, 50, PURPLE, key=title_key)]),
        node("offerText", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 172), size=(-80, 80)), [label(text_text, 30, GREY, bold=False, wrap=True, key=text_key)]),
        node("ticketsCaption", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 270), size=(-80, 44)), [label("Tickets", 30, GREY, key="battle_tickets_title")]),
        tickets_pill("countTicketsText", (0, 320), "1/3"),
        wrap("startForTicketCanvasGroup", start, 450),
        wrap("getAdsTicketsCanvasGroup", video, 450),
    ])
    menu_wrapped = wrap("menuCanvasGroup", menu, 0)
    menu_wrapped["rect"] = rect((0.5, 0.5), pos=(0, 420), size=menu["rect"]["size"])
    values = {"showAudioClip": "battle_lose"} if faded else {}
    return root(name, "Main", [group(), image(BACKDROP, 0, True)], glows() + [card, menu_wrapped], **values)


def win():
    with open(os.path.join(ROOT, "content", "screens", "classic", "ScreenWin.json"), encoding="utf-8") as f:
        d = json.load(f)
    d = copy.deepcopy(d)
    d["name"] = "ScreenWinBattleMode"
    d["screen"]["class"] = "ScreenWinBattleMode"
    d["screen"]["showAudioClip"] = "battle_win"

    def retitle(n):
        for c in n.get("components", []):
            if c.get("key") == "screen_win_title":
                c["key"] = "screen_battle_win_title"
                c["text"] = "Victory!"
        for child in n.get("children", []):
            retitle(child)
    retitle(d)
    return d


# ---- prompts ----------------------------------------------------------------------------------


def prompt_panel(icon, color, title_key, title_text, text_key, text_text, buttons, height=470):
    return node("Panel", rect((0.5, 0.5), size=(600, height)), [image(WHITE, 48, True)], [
        node("promptBubble", rect((0.5, 0), size=(120, 120)), [image(color, 60)], [node("promptIcon", FULL, [label("", 64, WHITE, icon=icon)])]),
        node("promptTitle", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 90), size=(-48, 64)), [label(title_text, 44, PURPLE, key=title_key)]),
        node("promptText", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 166), size=(-64, 110)), [label(text_text, 30, GREY, bold=False, wrap=True, key=text_key)]),
    ] + buttons)


def exit_battle():
    leave = button("exitBattleButton", (-138, -86), (252, 104), PINK, "Leave", "battle_exit_leave", anchor=(0.5, 1), font=34)
    stay = button("closeButton", (138, -86), (252, 104), GREEN, "Keep racing", "battle_exit_stay", anchor=(0.5, 1), font=30)
    return root("ScreenExitBattleMode", "Message", [group(), image(DIM, 0, True)],
                [prompt_panel("logout", PINK, "battle_exit_title", "Leave the battle?", "battle_exit_text",
                              "If you leave now, the battle counts as lost.", [leave, stay])])


def auto_fail():
    close = button("closeButton", (0, -86), (320, 104), VIOLET, "Menu", "button_menu", icon="home", anchor=(0.5, 1), font=34)
    return root("ScreenAutoFailBattleMode", "Message", [group(), image(DIM, 0, True)],
                [prompt_panel("close", PINK, "battle_auto_fail_title", "Battle lost", "battle_auto_fail_text",
                              "You left the race, so your opponent wins this one.", [close])])


# ---- the ticket screens of the home scene -----------------------------------------------------


def ticket_card(children, height):
    close = round_button("closeButton", (-10, 10), 84, VIOLET, "close", anchor=(1, 0))
    return node("ticketCard", rect((0.5, 0.5), size=(600, height)), [image(WHITE, 48, True)], [
        node("ticketBubble", rect((0.5, 0), size=(130, 130)), [image(VIOLET, 65)],
             [node("ticketBubbleIcon", FULL, [label("", 72, WHITE, icon="confirmation_number")])]),
    ] + children + [close])


def not_enough():
    card = ticket_card([
        node("ticketTitle", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 96), size=(-120, 64)), [label("No tickets left", 44, PURPLE, key="screen_tickets_empty")]),
        tickets_pill("ticketTicketsText", (0, 176), "0/3"),
        node("ticketText", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 272), size=(-72, 90)), [label("Watch a short video to battle without a ticket.", 30, GREY, bold=False, wrap=True, key="battle_not_enough_text")]),
        button("getAdsTicketsButton", (0, -82), (460, 108), PINK, "Play for a video", "battle_play_video", icon="play_arrow", anchor=(0.5, 1)),
    ], 520)
    return root("ScreenNotEnoughTickets", "Popup", [group(), image(DIM, 0, True)], [card])


def information():
    card = ticket_card([
        node("ticketTitle", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 96), size=(-120, 64)), [label("Tickets", 44, PURPLE, key="battle_tickets_title")]),
        tickets_pill("ticketsText", (0, 176), "2/3"),
        node("ticketText", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 268), size=(-72, 84)), [label("A battle costs one ticket. Tickets come back one at a time.", 28, GREY, bold=False, wrap=True, key="battle_tickets_info")]),
        node("maxTicketsPanel", rect((0.5, 0), pos=(0, 396), size=(460, 80)), [image(TRACK, 40)], [
            node("maxTicketsText", FULL, [label("Tickets are full", 32, GREEN, key="screen_tickets_full")])]),
        node("getTicketsPanel", rect((0.5, 0), pos=(0, 396), size=(460, 80)), [image(TRACK, 40)], [
            node("getTicketsCaption", rect((0, 0), (0.62, 1), pivot=(0.5, 0.5)), [label("Next ticket in", 26, GREY, key="screen_tickets_next")]),
            node("timerGetTicketsText", rect((0.6, 0), (1, 1), pivot=(0.5, 0.5), size=(-16, 0)), [label("03:59:59", 32, PURPLE)])]),
        button("startForTicketButton", (0, -82), (460, 108), GREEN, "Play for a ticket", "battle_play_ticket", icon="confirmation_number", anchor=(0.5, 1)),
        button("getAdsTicketsButton", (0, -82), (460, 108), PINK, "Play for a video", "battle_play_video", icon="play_arrow", anchor=(0.5, 1)),
    ], 640)
    return root("ScreenInformationTickets", "Popup", [group(), image(DIM, 0, True)], [card])


def main():
    os.makedirs(OUT, exist_ok=True)
    screens = [game_battle(), countdown(), found_bot(), win(),
               offer("ScreenFailBattleMode", "screen_battle_lose_title", "Defeat", "battle_fail_text", "Your opponent finished first.", True),
               offer("ScreenNewBattleMode", "battle_new_title", "Another battle?", "battle_tickets_info",
                     "A battle costs one ticket. Tickets come back one at a time.", False),
               exit_battle(), auto_fail(), not_enough(), information()]
    for screen in screens:
        with open(os.path.join(OUT, screen["name"] + ".json"), "w", encoding="utf-8") as f:
            json.dump(screen, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
