#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/.

The targets read their inputs through libFuzzer's FuzzedDataProvider: numbers are taken from the
end of the input (most significant byte first), texts from the front. The seeds below are written
in the order the targets read them and laid out accordingly. Inputs a fuzzer found worth keeping
(a finding, or a long walk that is hard to reach) sit beside them and are left alone.
"""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent


class Input:
    def __init__(self):
        self.front = bytearray()  # texts, read from the front
        self.back = []  # numbers, in the order they are read (from the end)

    def number(self, value, width):
        self.back.append(value.to_bytes(width, "little", signed=False))

    def in_range(self, value, low, high):
        span = high - low
        width = (span.bit_length() + 7) // 8
        self.number(value - low, width)

    def text(self, raw):
        # ConsumeRandomLengthString ends a text at a backslash followed by another character.
        self.front += raw.replace(b"\\", b"\\\\") + b"\\\x01"

    def bytes(self):
        return bytes(self.front) + b"".join(reversed(self.back))


def write(target, name, data):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


# ---- profile_step_fuzzer ----

def profile(age, face, post, kernel, degree=0, drink=0, leftover_code=0):
    seed = Input()
    for _ in range(2):
        seed.number(0x7FFFFFFF, 4)  # HT_Points, SP_Left left over from an earlier pass
    seed.number(99, 1)  # HT_Val[ML]
    seed.number(7, 4)  # XT_Floor
    seed.in_range(leftover_code, 0, 41)
    for index, last in ((0, 1), (1, 5), (1, 2), (2, 4), (3, 3), (drink, 2), (2, 2), (degree, 5)):
        seed.in_range(index, 0, last)
    for value in (age, face, post, kernel):
        if isinstance(value, int):
            seed.in_range(0, 0, 3)
            seed.number(value + 2**31, 4)  # ConsumeIntegral<int32_t> counts from INT32_MIN
        else:
            seed.in_range(3, 0, 3)
            seed.text(value.encode())
    return seed.bytes()


PROFILES = {
    "default": (20, 0, 100, 0),
    "maxima": (30, 12, 1000, 30, 5, 2),
    "fewest_points": (99, 5, 9, 1),
    "age_zero_face_negative": (0, -1, 100, 0),
    "face_negative_post_letters": (20, -1, "abc", 0),
    "age_letters": ("2O", 0, 100, 0),
    "age_plus_sign": ("+7", 0, 100, 0),
    "post_out_of_range": (20, 0, "2147483648", 0),
    "kernel_blank": (20, 0, 100, " 1"),
    "kernel_lowest": (20, 0, 100, -2147483648),
    "kernel_minus_three": (20, 0, 100, -3),
    "post_lowest_kernel_highest": (1, 2147483647, -2147483648, 2147483647, 4),
}

# ---- click_sequence_fuzzer ----

# Every key presses one control of the wizard window, whatever page is shown (see the key table
# in click_sequence_fuzzer.cpp); a press of a control that is disabled or not on the page shown
# reaches nothing.
TS, WL, ZL, ZZ, ML = range(5)
CODES = [0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25, 26, 27,
         30, 31, 32, 33, 34, 35, 36, 37, 40, 41, 42, 43, 44, 45, 46, 47, 56, 57]

PLUS, MINUS, PLUS10, MINUS10 = range(4)  # the four buttons of an ability row, by their steps
GROW, NEXT2, BACK2, NEXT3, BACK3, NEXT4, BACK4, BACK5, NEXT1 = (
    194, 198, 206, 210, 218, 222, 230, 234, 238)
NEW_PROFILE = 242  # the profile page filled in anew, then its "下一步"
NEW_PERSONAL = 246  # the personal page typed anew, then its "下一步"


def acquired(ability, button):
    return ability + 5 * button


def innate(ability, button):
    return 40 + ability + 5 * button


def raise_acquired(ability, points):
    """The acquired raise keys: "+10" from 80, "+" from 85."""
    return [80 + ability] * (points // 10) + [85 + ability] * (points % 10)


def click(*codes):
    return [110 + CODES.index(code) for code in codes]


def tab(page):
    return 250 + page


class Profile:
    """A profile the step accepts, typed into the profile page."""

    def __init__(self, post, kernel, degree=0, drink=0, age=25, face=3, gender=0,
                 kind=(0, 0, 0, 0, 0)):
        """kind: the indices of 类型, 物欲, 信念, 性格 and 关心."""
        self.values = (gender, age, face, drink, degree, kind, post, kernel)

    def write(self, seed):
        gender, age, face, drink, degree, kind, post, kernel = self.values
        seed.in_range(gender, 0, 1)
        seed.in_range(age, 1, 99)
        seed.in_range(face, 0, 0x7FFFFFFF)
        seed.in_range(drink, 0, 2)
        seed.in_range(degree, 0, 5)
        for index, last in zip(kind, (5, 2, 4, 3, 2)):
            seed.in_range(index, 0, last)
        if -20 <= post <= 1200 and -20 <= kernel <= 40:
            seed.number(0, 1)  # counts a forum shows
            seed.in_range(post, -20, 1200)
            seed.in_range(kernel, -20, 40)
        else:
            seed.number(1, 1)  # anything that converts
            seed.number(post + 2**31, 4)
            seed.number(kernel + 2**31, 4)


# The keys of the names and the biography, by the kind the fuzzer chooses: (kind, first, last).
KEY_KINDS = [(0, 0x20, 0x7E), (2, 0x4E00, 0x9FA5), (5, 0xFF01, 0xFF5E), (6, 0xAC00, 0xD7A3),
             (7, 0x1F600, 0x1F64F)]


def keys(seed, text, most):
    seed.in_range(len(text), 0, most)
    for character in text:
        code = ord(character)
        kind, first, last = next(k for k in KEY_KINDS if k[1] <= code <= k[2])
        seed.in_range(kind, 0, 7)
        seed.in_range(code - first, 0, last - first)


class Personal:
    """The personal page typed anew: four names of up to 12 keys, up to six biography lines of
    up to 24 keys each, Enter between them and, with final_enter, after the last."""

    def __init__(self, names, lines=(), final_enter=False):
        self.names, self.lines, self.final_enter = names, lines, final_enter

    def write(self, seed):
        for name in self.names:
            keys(seed, name, 12)
        seed.in_range(len(self.lines), 0, 6)
        for line in self.lines:
            keys(seed, line, 24)
        if self.lines:
            seed.number(1 if self.final_enter else 0, 1)


def sign_up(profile, presses):
    """The first profile, then the keys; a Profile after NEW_PROFILE is the one typed in, a
    Personal after NEW_PERSONAL the personal page typed."""
    seed = Input()
    profile.write(seed)
    for press in presses:
        if isinstance(press, (Profile, Personal)):
            press.write(seed)
        else:
            seed.number(press, 1)
    return seed.bytes()


SIGN_UPS = {
    # Every box clicked once with the default abilities, the report, the way back to the profile
    # page and the profile step again; before that, presses of controls on other pages.
    "every_box": (Profile(100, 0, drink=1, kind=(5, 2, 4, 3, 2)),
                  click(7) + [NEXT3, tab(4), NEXT2] + click(*CODES) +
                  [tab(0), acquired(TS, PLUS), NEXT3, NEXT4, BACK5, NEXT4, BACK5, BACK4, BACK3,
                   BACK2, NEXT1]),
    # 天文 and 仙人 together at 智力 100, with the whole C series under them, 天文 taken off and
    # on again, and both reported.
    "tianwen_with_xianren": (Profile(1000, 30, 5, 1),
                             [GROW] + raise_acquired(ZL, 70) + raise_acquired(ML, 40) +
                             raise_acquired(ZZ, 30) + raise_acquired(TS, 30) + [NEXT2] +
                             click(5, 26, 25, 56, 11, 10, 5, 26, 25, 25) + [NEXT3, NEXT4]),
    # Back to the abilities with 天文 and 仙人 ticked, 智力 below 100 again, and forward: the
    # ticks are gone, and 仙人 now keeps 天文 out.
    "back_under_tianwen_and_xianren": (Profile(1000, 30, 2, 1),
                                       [GROW] + raise_acquired(ZL, 70) + raise_acquired(ML, 50) +
                                       raise_acquired(ZZ, 10) + [NEXT2] +
                                       click(5, 26, 25, 56, 11, 0, 42) +
                                       [BACK3, acquired(ZL, MINUS), innate(WL, PLUS), NEXT3,
                                        NEXT2] + click(5, 26, 56, 25) + [NEXT3, NEXT4]),
    # Fewer than 15 skill points: 仙人 takes them all; then a skill short of both its
    # requirement and its points names the requirement.
    "xianren_takes_all": (Profile(0, 0),
                          raise_acquired(ZZ, 30) + [NEXT2] + click(56, 7, 56, 7, 56, 7, 56, 44)),
    # The D series up to 螺旋 and the exemption at 武力 90, back to the profile page and a new
    # profile typed in.
    "d_series_exempt": (Profile(600, 12, 1, 2),
                        raise_acquired(WL, 60) + [NEXT2] + click(3, 0, 34, 36, 35, 3, 0) +
                        [BACK3] + raise_acquired(TS, 40) + [NEXT2] + click(3, 0, 34) +
                        [BACK3, BACK2, NEW_PROFILE, Profile(150, -3, 3, 0, age=99, face=0),
                         NEXT2]),
    # 突击 short of 统率 70 with 武力 90: marked at a sum of 299, exempt unmarked at exactly 300,
    # refused at 301.
    "exempt_up_to_300": (Profile(600, 0, 0, 1),
                         raise_acquired(WL, 60) + raise_acquired(TS, 39) +
                         raise_acquired(ZL, 17) + raise_acquired(ZZ, 17) +
                         raise_acquired(ML, 16) + [NEXT2, BACK3] + raise_acquired(ML, 1) +
                         [NEXT2] + click(3, 0) + [BACK3] + raise_acquired(ML, 1) + [NEXT2] +
                         click(3, 0)),
    # The personal page: names past their limits and with characters the boxes refuse, a
    # biography with an empty line and a final Enter, then one past 145 bytes, each reported;
    # typed off the personal page, nothing takes the keys.
    "personal_page": (Profile(150, 3, 1, 2, kind=(1, 1, 1, 0, 1)),
                      [NEXT2, NEXT3, NEW_PERSONAL,
                       Personal(("诸葛亮明", "亮한a", "孔明ab😀cd", "Zhuge Liang"),
                                ("卧龙先生", "", "躬耕于南阳，好为梁父吟"), True),
                       BACK5, NEW_PERSONAL,
                       Personal(("张", "飞", "翼德", "ZhangFei_ABC"),
                                ("燕人张翼德" * 4 + "在此！", "A" * 24, "一二三四五六七八九十" * 2,
                                 "长坂坡前" * 6, "x")),
                       NEW_PERSONAL, Personal(("关", "羽", "云长", "")),
                       BACK5, NEW_PERSONAL, Personal(("", "", "", ""))]),
    # A negative essence count: a cap below 85 and breakthroughs from there.
    "cap_below_85": (Profile(300, -20, 0, 2),
                     raise_acquired(TS, 60) + [acquired(TS, MINUS10)] * 3 +
                     [acquired(TS, MINUS)] * 5 + [innate(WL, MINUS10), innate(ZL, MINUS)] +
                     [innate(ML, PLUS10), innate(TS, PLUS)] + [GROW, NEXT2]),
    # Through every price band one point at a time until the budget runs out, down again, and
    # across the bands in one "+10".
    "breakthrough_bands": (Profile(1000, 0),
                           [GROW] + raise_acquired(TS, 54) + raise_acquired(TS, 17) +
                           [acquired(TS, MINUS)] * 13 + [acquired(TS, PLUS10)] +
                           [acquired(TS, MINUS10)] + raise_acquired(WL, 9)),
    # The innate ratio and budget: lowering, the "+10" guards, the floor, and the acquired
    # lowering buttons following the innate values, before and after the grow step.
    "innate_ratio": (Profile(100, 0),
                     [innate(TS, MINUS10)] * 2 + [innate(WL, PLUS10), innate(ZL, PLUS10),
                                                  innate(ZZ, PLUS10), innate(ZZ, PLUS)] +
                     [innate(TS, MINUS)] * 3 + [acquired(TS, MINUS10), acquired(TS, MINUS),
                                                innate(TS, PLUS10), GROW,
                                                acquired(WL, MINUS), innate(WL, MINUS10),
                                                acquired(WL, MINUS10), innate(ML, MINUS10),
                                                innate(ZZ, PLUS10)]),
    # The tabs and the controls of the other pages, pressed on every page: nothing moves.
    "pages_and_tabs": (Profile(100, 0),
                       [tab(p) for p in range(5)] + click(7) + [NEXT4, BACK5, NEXT2] +
                       [tab(1), acquired(TS, PLUS), GROW, NEW_PROFILE, Profile(99, 9)] +
                       [NEXT3, tab(3), tab(2), NEXT3, NEXT4, tab(0), BACK2, BACK5, BACK4,
                        tab(4), BACK3, BACK2, tab(1), NEXT1, BACK2,
                        NEW_PROFILE, Profile(-2147483648, 2147483647, 5, 2, age=1, face=2**31 - 1),
                        NEXT2, NEXT3, NEXT4]),
}


# Walks to every limit of the rules and presses once more at each, so that the fuzzer compares
# every button there from the first run over the seeds on.
ONE_POINT_SKILLS = [1, 3, 4, 5, 6, 7, 10, 11, 12, 14, 15, 21, 30, 32, 35, 37]


def innate_presses(*runs):
    """(ability, button, times) runs of innate presses."""
    return [innate(ability, button) for ability, button, times in runs for _ in range(times)]


def price_walk():
    """Innate 统率 40 grown; 统率 raised point by point until "+" stops, down again with "-",
    up with "+10" and down with "-10", each pressed past where it stops."""
    return (innate_presses((ZL, MINUS10, 1), (TS, PLUS10, 1)) + [GROW] +
            [acquired(TS, PLUS)] * 62 + [acquired(TS, MINUS)] * 62 +
            [acquired(TS, PLUS10)] * 7 + [acquired(TS, MINUS10)] * 7)


LIMIT_WALKS = {
    # 统率 7: "+" stops at 35, five times the lowest; 统率 8: "+10" stops short of 40.
    "innate_ceiling": (Profile(100, 0),
                       innate_presses((TS, MINUS10, 2), (TS, MINUS, 3), (WL, PLUS, 6),
                                      (WL, PLUS10, 1), (TS, PLUS, 1), (WL, MINUS, 5),
                                      (WL, PLUS10, 1), (WL, PLUS, 11), (ZL, PLUS10, 1))),
    # 武力 40: the others go down to 8 and no further, "-10" stops at 18; 武力 39: down to 7.
    "innate_floor": (Profile(100, 0),
                     innate_presses((ZL, MINUS10, 1), (WL, PLUS, 10), (TS, MINUS, 2),
                                    (TS, MINUS10, 2), (TS, MINUS, 11), (WL, MINUS, 1),
                                    (TS, MINUS, 2), (ZZ, MINUS10, 3), (ZZ, MINUS, 11))),
    # Every value down to 1, round after round; then five times 1 is the ceiling.
    "innate_down_to_one": (Profile(100, 0),
                           innate_presses(*[(a, MINUS, 1) for a in range(5)] * 30) +
                           innate_presses((TS, PLUS, 5), (TS, PLUS10, 1), (WL, MINUS, 1))),
    # 40 by "+" and by "+10" from 30, no "+10" from 31, and the budget: "+10" needs ten points
    # left, "+" stops at 150.
    "innate_cap_and_budget": (Profile(100, 0),
                              innate_presses((ZL, MINUS10, 1), (ZZ, MINUS10, 1), (WL, PLUS, 11),
                                             (WL, PLUS10, 1), (ML, PLUS10, 1), (ML, PLUS, 1),
                                             (ML, MINUS, 9), (ML, PLUS10, 1), (ZZ, PLUS10, 1),
                                             (ML, MINUS, 1), (ZZ, PLUS10, 1), (ZZ, PLUS, 1),
                                             (ZL, MINUS, 1), (ZL, PLUS10, 1), (ZL, PLUS, 2))),
    # The price of every point through the cap and the bands, up to where the budget or 100
    # stops "+": cap 85, cap 88 inside the first band, cap 90 spent to zero, cap 95 up to 100.
    "price_walk_cap_85": (Profile(100, 0), price_walk()),
    "price_walk_cap_88": (Profile(100, 0, 1), price_walk()),
    "price_walk_cap_90_to_zero": (Profile(100, 10), price_walk()),
    "price_walk_cap_95_to_100": (Profile(1000, 30, 5), price_walk() +
                                 [acquired(TS, PLUS)] + [acquired(TS, PLUS10)] * 7 +
                                 [acquired(TS, PLUS)] * 10),
    # 5 skill points: five one-point skills, then every tick refused; then 15 points.
    "skill_points_spent": (Profile(9, 0),
                           [GROW] + raise_acquired(TS, 30) + raise_acquired(WL, 30) +
                           raise_acquired(ZL, 30) + raise_acquired(ZZ, 30) + [NEXT2] +
                           click(*ONE_POINT_SKILLS) + [BACK3, BACK2, NEW_PROFILE, Profile(100, 0),
                                                       GROW] +
                           raise_acquired(TS, 30) + raise_acquired(WL, 30) +
                           raise_acquired(ZL, 30) + raise_acquired(ZZ, 30) + [NEXT2] +
                           click(*ONE_POINT_SKILLS)),
    # Every series: a level taken before the one below it, then in order, then the lower ones
    # unticked under the higher; 酒豪 with "苦手"; the points run out at the end; the report.
    "levels_of_every_series": (Profile(1000, 30, 5, 0),
                               [GROW] + raise_acquired(ZL, 50) + raise_acquired(ML, 40) +
                               raise_acquired(ZZ, 30) + raise_acquired(TS, 40) +
                               raise_acquired(WL, 60) + [NEXT2] +
                               click(46, 31, 7, 46, 31, 7, 46, 22, 46) +
                               click(17, 24, 1, 17, 24, 1, 17) +
                               click(13, 25, 5, 13, 25, 5, 13) +
                               click(0, 34, 3, 0, 34, 3, 0, 36) +
                               click(2, 47, 45, 14, 2, 47, 45, 47, 2, 14, 45, 47, 45) +
                               click(40, 43, 44, 57, 56) + [NEXT3, NEXT4]),
    # 仙人 at its edges: 20 points with six spent and with five, then 15 points in all with one
    # spent and with none.
    "xianren_at_fifteen": (Profile(500, 0),
                           [GROW] + raise_acquired(TS, 30) + raise_acquired(WL, 30) +
                           raise_acquired(ZL, 30) + raise_acquired(ZZ, 30) + [NEXT2] +
                           click(1, 3, 4, 5, 6, 7, 56, 7, 56, 10, 56) +
                           [BACK3, BACK2, NEW_PROFILE, Profile(100, 0), GROW] +
                           raise_acquired(ZZ, 30) + [NEXT2] + click(7, 56, 7, 56, 7)),
    # 酒豪: 魅力 59 names the requirement, 60 the drink; with "普通" it is taken.
    "jiuhao_charm_then_drink": (Profile(100, 0, 0, 0),
                                [GROW] + raise_acquired(ML, 29) + [NEXT2] + click(40) +
                                [BACK3] + raise_acquired(ML, 1) + [NEXT2] + click(40) +
                                [BACK3, BACK2, NEW_PROFILE, Profile(100, 0, 0, 1), GROW] +
                                raise_acquired(ML, 30) + [NEXT2] + click(40, 40)),
}


# ---- cp936_limit_fuzzer ----


def text(seed, value):
    units = value.encode("utf-16-le")
    seed.in_range(len(units) // 2, 0, 24)
    for k in range(0, len(units), 2):
        seed.number(int.from_bytes(units[k:k + 2], "little"), 2)
        seed.in_range(8, 0, 8)  # the code unit as it is


def position(seed, value, size):
    if -2 <= value <= size + 2:
        seed.number(0, 1)
        seed.in_range(value, -2, size + 2)
    else:
        seed.number(1, 1)
        seed.number(value + 2**63, 8)


def insertion(current, inserted, start, length, limit, biography=False):
    seed = Input()
    seed.in_range(limit, 0, 400)
    seed.number(1 if biography else 0, 1)
    text(seed, current)
    text(seed, inserted)
    position(seed, start, len(current.encode("utf-16-le")) // 2)
    position(seed, length, len(current.encode("utf-16-le")) // 2)
    return seed.bytes()


INSERTIONS = {
    "typing_a_name": ("诸葛", "亮", 2, 0, 8),
    "beyond_gb2312": ("朱", "镕基", 1, 0, 7),
    "filling_exactly": ("", "孔明a", 0, 0, 4),
    "one_byte_short": ("abc", "孔明", 3, 0, 6),
    "paste_over_selection": ("abcdef", "张a\r\n\U0001F600한W", 2, 2, 8),
    "two_unencodable_in_a_row": ("", "한한W", 0, 0, 10),
    "selection_out_of_range": ("字数", "de", -2**40, 2**62, 5),
    "two_lines_into_a_name": ("", "张\n三\u2028\x01", 0, 0, 7),
    "crlf_at_the_limit": ("a", "b\r\nc", 1, 0, 4, True),
    "biography_breaks": ("卧龙", "\r隐居\u2029\t躬耕\r\n", 2, 0, 145, True),
}


def main():
    for name, args in PROFILES.items():
        write("profile_step_fuzzer", name, profile(*args))
    for name, args in {**SIGN_UPS, **LIMIT_WALKS}.items():
        write("click_sequence_fuzzer", name, sign_up(*args))
    for name, args in INSERTIONS.items():
        write("cp936_limit_fuzzer", name, insertion(*args))


if __name__ == "__main__":
    main()
