// The fresh window against its layout tables: names, places, sizes, texts, fonts, colours,
// settings, the focus order and the state at the start.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>

#include "dbb_config.h"
#include "wizard/page_control.h"
#include "wizard_fixture.h"

namespace {

// Compares the window that the fixture hands out as Form() with constant tables. Where a check is
// data-driven, a _data function turns a table into rows whose tag is a control's object name, and
// the function of the same name looks that control up through Find and compares its properties.
// The skill grid serves several checks at once: it yields positions and labels, the series colours
// and the skill page's part of the focus order, so an edit to one cell can show in more than one
// test. TextOf, Items and MemoLines reduce widgets to plain strings for comparing.
struct Control {
    const char* name;
    const char* parent;
    // Relative to the parent, as QWidget::geometry() reports it. Label2 at (8, 20) in GroupBox_XT,
    // which itself stands at (8, 13), is therefore at (16, 33) on its page.
    QRect geometry;
    // nullptr means that the text is not compared, as for the memos; an empty string demands an
    // empty text, as for the four name boxes.
    const char* text;
};

// The layout tables, copied out control by control.
const Control kControls[] = {
    {"Label28", "TSheet_Base", {12, 13, 24, 12}, "性别"},
    {"Label12", "TSheet_Base", {12, 39, 24, 12}, "年龄"},
    {"Label1", "TSheet_Base", {12, 64, 24, 12}, "头像"},
    {"Label8", "TSheet_Base", {12, 88, 24, 12}, "类型"},
    {"Label26", "TSheet_Base", {12, 112, 24, 12}, "物欲"},
    {"Label9", "TSheet_Base", {12, 136, 24, 12}, "信念"},
    {"Label22", "TSheet_Base", {12, 160, 24, 12}, "性格"},
    {"Label23", "TSheet_Base", {12, 184, 24, 12}, "饮酒"},
    {"Label25", "TSheet_Base", {12, 208, 24, 12}, "关心"},
    {"Label7", "TSheet_Base", {12, 240, 24, 12}, "发帖"},
    {"Label11", "TSheet_Base", {12, 264, 24, 12}, "精华"},
    {"Label10", "TSheet_Base", {12, 288, 24, 12}, "身份"},
    {"ComboBox_Gender", "TSheet_Base", {41, 13, 60, 20}, "男"},
    {"Edit_Age", "TSheet_Base", {41, 37, 60, 20}, "20"},
    {"Edit_Face", "TSheet_Base", {40, 64, 60, 20}, "0"},
    {"ComboBox_Type", "TSheet_Base", {40, 87, 60, 20}, "平凡"},
    {"ComboBox_Desire", "TSheet_Base", {40, 112, 60, 20}, "无欲"},
    {"ComboBox_Belief", "TSheet_Base", {40, 136, 60, 20}, "大志"},
    {"ComboBox_Character", "TSheet_Base", {40, 160, 60, 20}, "小心 "},
    {"ComboBox_Drink", "TSheet_Base", {40, 184, 60, 20}, "苦手"},
    {"ComboBox_Care", "TSheet_Base", {40, 208, 60, 20}, "武艺"},
    {"Edit_Post", "TSheet_Base", {40, 240, 60, 20}, "100"},
    {"Edit_Kernel", "TSheet_Base", {40, 264, 60, 20}, "0"},
    {"ComboBox_Degree", "TSheet_Base", {40, 288, 89, 20}, "普通坛友"},
    {"Memo1", "TSheet_Base", {112, 8, 337, 265}, nullptr},
    {"Btn_Nex1", "TSheet_Base", {376, 288, 75, 25}, "下一步"},

    {"GroupBox_XT", "TSheet_Ability", {8, 13, 145, 140}, "先天：剩余点数0"},
    {"GroupBox_HT",
     "TSheet_Ability",
     {224, 13, 241, 140},
     "后天：上限85--剩余点数150--能力总和150"},
    {"Btn_BaseToCur", "TSheet_Ability", {160, 64, 57, 25}, "成长-->"},
    {"Memo2", "TSheet_Ability", {24, 168, 425, 113}, nullptr},
    {"Btn_Next2", "TSheet_Ability", {376, 288, 75, 25}, "下一步"},
    {"Btn_Back2", "TSheet_Ability", {24, 288, 75, 25}, "上一步"},
    {"Label2", "GroupBox_XT", {8, 20, 12, 12}, "统"},
    {"Label6", "GroupBox_XT", {8, 116, 12, 12}, "魅"},
    {"Edit_STongshuai", "GroupBox_XT", {24, 17, 30, 20}, "30"},
    {"Edit_SZhili", "GroupBox_XT", {24, 65, 30, 20}, "30"},
    {"Btn_XT_TSA", "GroupBox_XT", {56, 16, 20, 20}, "+"},
    {"Btn_XT_WLM", "GroupBox_XT", {77, 40, 20, 20}, "-"},
    {"Btn_XT_ZLAS", "GroupBox_XT", {98, 64, 20, 20}, "+10"},
    {"Btn_XT_MLMS", "GroupBox_XT", {120, 112, 20, 20}, "-10"},
    {"Label15", "GroupBox_HT", {6, 16, 24, 12}, "统率"},
    {"Label19", "GroupBox_HT", {6, 112, 24, 12}, "魅力"},
    {"Edit_Wuli", "GroupBox_HT", {33, 40, 30, 20}, "30"},
    {"Edit_Meili", "GroupBox_HT", {33, 112, 30, 20}, "30"},
    {"Btn_HT_ZZA", "GroupBox_HT", {66, 88, 20, 20}, "+"},
    {"Btn_HT_TSM", "GroupBox_HT", {87, 16, 20, 20}, "-"},
    {"Btn_HT_WLAS", "GroupBox_HT", {108, 40, 20, 20}, "+10"},
    {"Btn_HT_ZLMS", "GroupBox_HT", {129, 64, 20, 20}, "-10"},
    {"Label_TS", "GroupBox_HT", {152, 16, 72, 12}, "还未达到上限"},
    {"Label_ML", "GroupBox_HT", {152, 112, 72, 12}, "还未达到上限"},

    {"Label_TSS", "TSheet_Skill", {8, 8, 24, 12}, "统率"},
    {"Label_WLS", "TSheet_Skill", {8, 32, 24, 12}, "武力"},
    {"Label_ZLS", "TSheet_Skill", {8, 56, 24, 12}, "智力"},
    {"Label_ZZS", "TSheet_Skill", {8, 80, 24, 12}, "政治"},
    {"Label_MLS", "TSheet_Skill", {8, 104, 24, 12}, "魅力"},
    {"Memo3", "TSheet_Skill", {24, 144, 425, 137}, nullptr},
    {"Btn_Back3", "TSheet_Skill", {24, 288, 75, 25}, "上一步"},
    {"Btn_Next3", "TSheet_Skill", {376, 288, 75, 25}, "下一步"},
    {"Label_Left_SP", "TSheet_Skill", {184, 296, 66, 12}, "剩余点数：0"},

    {"Label30", "TSheet_Personal", {16, 13, 12, 12}, "姓"},
    {"Label31", "TSheet_Personal", {104, 13, 12, 12}, "名"},
    {"Label32", "TSheet_Personal", {208, 13, 12, 12}, "字"},
    {"Label33", "TSheet_Personal", {312, 13, 24, 12}, "读音"},
    {"Label29", "TSheet_Personal", {12, 45, 24, 12}, "列传"},
    {"Edit_Xing", "TSheet_Personal", {40, 13, 60, 20}, ""},
    {"Edit_Ming", "TSheet_Personal", {128, 13, 60, 20}, ""},
    {"Edit_Zi", "TSheet_Personal", {232, 13, 60, 20}, ""},
    {"Edit_Yin", "TSheet_Personal", {344, 13, 60, 20}, ""},
    {"Memo_Story", "TSheet_Personal", {40, 45, 393, 68}, nullptr},
    {"Memo4", "TSheet_Personal", {24, 128, 433, 145}, nullptr},
    {"Btn_Back4", "TSheet_Personal", {24, 288, 75, 25}, "上一步"},
    {"Btn_Next4", "TSheet_Personal", {376, 288, 75, 25}, "下一步"},

    {"Memo_Result", "TSheet_Result", {0, 0, 465, 281}, nullptr},
    {"Btn_Close", "TSheet_Result", {376, 288, 75, 25}, "关闭"},
    {"Btn_Back5", "TSheet_Result", {24, 288, 75, 25}, "上一步"},
    {"Label40", "TSheet_Result", {168, 296, 144, 12}, "请将此结果帖到论坛报名帖"},
};

// The skill page's grid, row by row from the top, as the catalogue lays it out.
const char* const kSkillGrid[6][7] = {
    {"CB_S07 农业A1", "CB_S06 商业A1", "CB_S05 技术C1", "CB_S04 修改A1", "CB_S03 治安D1",
     "CB_S02 征兵E2", "CB_S01 训练B1"},
    {"CB_S00 突击D2", "CB_S17 火矢B2", "CB_S16 一齐B2", "CB_S15 镇静B1", "CB_S14 鼓舞E1",
     "CB_S13 奇袭C2", "CB_S12 隐密B1"},
    {"CB_S11 同讨C1", "CB_S10 足止C1", "CB_S27 引诱C2", "CB_S26 混乱C2", "CB_S25 天文C3",
     "CB_S24 地理B3", "CB_S23 石阵A3"},
    {"CB_S22 回复A2", "CB_S21 气合B1", "CB_S20 气炎D2", "CB_S37 受返E1", "CB_S36 弹返D3",
     "CB_S35 三段D1", "CB_S34 螺旋D3"},
    {"CB_S33 威压E2", "CB_S32 抗辩E1", "CB_S31 反论A3", "CB_S30 扬足D1", "CB_S47 论破E3",
     "CB_S46 挑拨A2", "CB_S45 面骂E5"},
    {"CB_S44 军师F3", "CB_S43 名士F3", "CB_S42 提督F3", "CB_S41 间谍F3", "CB_S40 酒豪F1",
     "CB_S57 医者F3", "CB_S56 仙人F*"},
};
// Left edge of each grid column. The steps vary between 55 and 58 pixels, so the edges are listed
// and cannot be computed from one pitch.
const int kGridLefts[7] = {69, 127, 183, 239, 294, 349, 406};
// Top edge of each grid row; the first three steps are 22 pixels and the last two 23.
const int kGridTops[6] = {5, 27, 49, 71, 94, 117};

// Maps the series letter of a grid cell, the character before the level, to the text colour of its
// check box. The five colours are also those of the ability labels beside the grid: D shares its
// red with Label_WLS, for example.
QColor SeriesColour(QChar series) {
    switch (series.unicode()) {
        case 'A':
            return QColor(128, 128, 0);
        case 'B':
            return QColor(0, 0, 128);
        case 'C':
            return QColor(0, 128, 128);
        case 'D':
            return QColor(255, 0, 0);
        case 'E':
            return QColor(128, 0, 128);
        // Series F has no colour of its own. The caller must replace this invalid colour by the
        // window's text colour before it compares.
        default:
            return QColor();
    }
}

// Tries one widget class after another, because Qt has no common accessor for a shown text. Check
// boxes and push buttons both go through QAbstractButton, a group box gives its title and a list
// its current item.
QString TextOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    if (const auto* list = qobject_cast<const QComboBox*>(widget)) return list->currentText();
    // A marker instead of an empty string: a table row that expects "" would otherwise pass for a
    // widget of a class not handled here.
    return QStringLiteral("<no text>");
}

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// Collects the text blocks, which are the lines as written and not as wrapped on the screen. The
// indexes used in the tests thus do not depend on the box's width or the font. An empty memo still
// has one block and gives one empty string.
QStringList MemoLines(const QPlainTextEdit* memo) {
    QStringList lines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        lines << block.text();
    }
    return lines;
}

}  // namespace

class LayoutTest : public WizardFixture {
    Q_OBJECT

    template <class Widget = QWidget>
    Widget* Find(const char* name) {
        // Searches the whole tree below the window by object name and class. A control that has
        // the right name but is not a Widget gives nullptr as well, so the requested class is part
        // of the check.
        auto* widget = Form().findChild<Widget*>(QLatin1String(name));
        // The null check in a calling test shows only its expression; this line adds which name
        // was looked for.
        if (widget == nullptr) qWarning("no control %s", name);
        return widget;
    }

  private slots:
    void theWindowIsAFixedSizeSongFontWindowWithFivePages() {
        QCOMPARE(Form().windowTitle(), QStringLiteral("栖梧文苑 点兵簿 作者：北辰散人"));
        QCOMPARE(Form().size(), QSize(471, 342));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(Form().minimumSize(), QSize(471, 342));
        QCOMPARE(Form().maximumSize(), QSize(471, 342));
        // QFont::family() returns the family asked for, not the one the system resolved it to, so
        // this holds on a machine without the font too.
        QCOMPARE(Form().font().family(), QStringLiteral("宋体"));
        QCOMPARE(Form().font().pixelSize(), 12);
        // The page control is larger than the window and sticks out by 2 pixels on the right and
        // 11 at the bottom. The difference belongs to the layout.
        QCOMPARE(Form().PageControl->geometry(), QRect(0, 0, 473, 353));
        QStringList tabs;
        for (int i = 0; i < Form().PageControl->count(); ++i)
            tabs << Form().PageControl->tabText(i);
        QCOMPARE(tabs, QStringList({"基本", "能力", "技能", "个人", "结果"}));
        QCOMPARE(Form().PageControl->currentIndex(), 0);
        QCOMPARE(Form().Record().Stage, 0);
    }

    void everyControlStandsWhereItsTableSaysWithItsText_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        for (const Control& control : kControls) {
            // The tag is more than a label here: the test reads it back as the object name to
            // search for, so it must match the control's name exactly.
            QTest::newRow(control.name)
                << QString::fromLatin1(control.parent) << control.geometry
                << (control.text ? QString::fromUtf8(control.text) : QString());
        }
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 7; ++column) {
                // A cell splits at fixed positions: in "CB_S07 农业A1" the first six characters are
                // the object name, the seventh is the blank, and "农业A1" from index 7 on is the
                // caption. A name of another length would break both parts.
                const QString cell = QString::fromUtf8(kSkillGrid[row][column]);
                QTest::newRow(qPrintable(cell.left(6)))
                    << QStringLiteral("TSheet_Skill")
                    << QRect(kGridLefts[column], kGridTops[row], 60, 17) << cell.mid(7);
            }
        }
    }
    void everyControlStandsWhereItsTableSaysWithItsText() {
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        const QWidget* widget = Find(QTest::currentDataTag());
        QVERIFY(widget != nullptr);
        // The parent is checked before the place because the coordinates mean nothing without it:
        // the same rectangle in another group box would be somewhere else on the page.
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(widget->geometry(), geometry);
        // Only a null QString skips the comparison. The table's "" becomes an empty but non-null
        // string, so the name boxes are still held to being empty.
        if (!text.isNull()) QCOMPARE(TextOf(widget), text);
    }

    void theListsHoldTheirItemsWithTheFirstChosen_data() {
        QTest::addColumn<QStringList>("items");
        QTest::newRow("ComboBox_Gender") << QStringList{"男", "女"};
        QTest::newRow("ComboBox_Type")
            << QStringList{"平凡", "猛将", "识者", "策士", "将军", "万能"};
        QTest::newRow("ComboBox_Desire") << QStringList{"无欲", "普通", "强欲"};
        QTest::newRow("ComboBox_Belief") << QStringList{"大志", "忠义", "临机", "功名", "我道"};
        // The blank after 小心 belongs to the item, and the comparison is exact, so trimming it here
        // or in the form alone fails the test.
        QTest::newRow("ComboBox_Character") << QStringList{"小心 ", "冷静", "刚胆", "猪突"};
        QTest::newRow("ComboBox_Drink") << QStringList{"苦手", "普通", "得意"};
        QTest::newRow("ComboBox_Care") << QStringList{"武艺", "收集", "读书"};
        QTest::newRow("ComboBox_Degree")
            << QStringList{"普通坛友", "有封号的坛友", "节度使", "制作人员", "巡按", "诸王"};
    }
    void theListsHoldTheirItemsWithTheFirstChosen() {
        QFETCH(QStringList, items);
        const auto* list = Find<QComboBox>(QTest::currentDataTag());
        QVERIFY(list != nullptr);
        QCOMPARE(Items(list), items);
        // The first item being current is also why the control table gives each list's first item
        // as its text.
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(!list->isEditable());
    }

    void theMemosWrapAndCarryTheirEditingAndScrollBarSettings_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("verticalScrollBar");
        // Counts lines as written, where an empty memo has one. Memo_Story and Memo_Result
        // therefore expect 1 and not 0.
        QTest::addColumn<int>("lines");
        QTest::newRow("Memo1") << true << false << 20;
        QTest::newRow("Memo2") << true << true << 28;
        // Memo3 and Memo4 are expected to accept editing, unlike Memo1 and Memo2, although all
        // four start out with a text.
        QTest::newRow("Memo3") << false << true << 77;
        QTest::newRow("Memo4") << false << false << 10;
        QTest::newRow("Memo_Story") << false << false << 1;
        QTest::newRow("Memo_Result") << true << true << 1;
    }
    void theMemosWrapAndCarryTheirEditingAndScrollBarSettings() {
        QFETCH(bool, readOnly);
        QFETCH(bool, verticalScrollBar);
        QFETCH(int, lines);
        const auto* memo = Find<QPlainTextEdit>(QTest::currentDataTag());
        QVERIFY(memo != nullptr);
        QCOMPARE(memo->isReadOnly(), readOnly);
        // The bar is either permanently there or permanently gone. Qt's default, a bar that
        // appears when needed, fails both kinds of row.
        QCOMPARE(memo->verticalScrollBarPolicy(),
                 verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // blockCount() ignores wrapping, so this number changes only with the text itself, not
        // with the font or the width.
        QCOMPARE(memo->document()->blockCount(), lines);
    }

    void theGuidanceTextsCarryTheirSettingAndTheirTrailingBlanks() {
        // The indexes start at 0 and count written lines, so a line added to a guidance text
        // shifts those after it. 19 is the last of Memo1's 20 lines, 76 the last of Memo3's 77 and
        // 9 the last of Memo4's 10.
        const QStringList memo1 = MemoLines(Form().Memo1);
        QCOMPARE(memo1.at(5), QStringLiteral("头像 ：请到论坛上此帖查询"));
        // The address comes from the configuration header and must be a plain string literal
        // there, as QStringLiteral accepts nothing else. It has to fill a line of its own between
        // its two neighbours.
        QCOMPARE(memo1.at(6), QStringLiteral(DBB_PORTRAIT_THREAD_ADDRESS));
        QCOMPARE(memo1.at(7), QStringLiteral("不得与其他人冲突。"));
        QCOMPARE(memo1.at(19), QStringLiteral("身分 ：你在栖梧文苑文化论坛的职务"));
        QCOMPARE(MemoLines(Form().Memo2).at(7), QStringLiteral("点，99>100需要25点。"));
        const QStringList memo3 = MemoLines(Form().Memo3);
        QCOMPARE(memo3.at(34), QStringLiteral("A 农业 1 政治60以上(包括60，下同)"));
        QCOMPARE(memo3.at(62), QStringLiteral("E 受返 1 武力60"));
        // The blank at the end is part of the expected text, as in the last line of Memo4 below.
        QCOMPARE(memo3.at(76), QStringLiteral("消耗15点，与天文互斥 "));
        const QStringList memo4 = MemoLines(Form().Memo4);
        QCOMPARE(memo4.at(0), QStringLiteral("说明："));
        // An empty line in the memo; QString compares a null and an empty string as equal.
        QCOMPARE(memo4.at(2), QString());
        QCOMPARE(memo4.at(9), QStringLiteral("（SHIFT_JIS）编码的文本。 "));
    }

    void skillBoxesCarryTheirSeriesColoursAndFOnesTheWindowsLook() {
        // Taken from the window at run time, because the normal text colour depends on the
        // platform's style and cannot stand in a table.
        const QColor windowText = Form().palette().color(QPalette::WindowText);
        for (const auto& row : kSkillGrid) {
            for (const char* cell : row) {
                const QString text = QString::fromUtf8(cell);
                const auto* box = Find<QCheckBox>(qPrintable(text.left(6)));
                QVERIFY(box != nullptr);
                QVERIFY2(!box->isChecked(), cell);
                // The series is the last character but one, whatever the length of the caption: A
                // in "农业A1", and F in "仙人F*", where the level is no digit.
                const QChar series = text.at(text.size() - 2);
                const QColor expected = series == u'F' ? windowText : SeriesColour(series);
                QCOMPARE(box->palette().color(QPalette::WindowText), expected);
                QCOMPARE(box->font().family(), QStringLiteral("宋体"));
                QCOMPARE(box->font().pixelSize(), 12);
            }
        }
        const std::pair<const char*, QColor> labels[] = {
            {"Label_TSS", QColor(0, 0, 128)},   {"Label_WLS", QColor(255, 0, 0)},
            {"Label_ZLS", QColor(0, 128, 128)}, {"Label_ZZS", QColor(128, 128, 0)},
            {"Label_MLS", QColor(128, 0, 128)},
        };
        for (const auto& [name, colour] : labels) {
            // A label's colour tells which series leans on that ability, so each value here equals
            // one that SeriesColour returns.
            QCOMPARE(Find(name)->palette().color(QPalette::WindowText), colour);
        }
    }

    void skillBoxesTellTheirRequirementCostAndPrerequisite_data() {
        QTest::addColumn<QStringList>("lines");
        // The rows are samples, one for each make-up of the text. The cost repeats the digit of
        // the caption, 2 for 突击D2, and this level-two skill asks for one of level one.
        QTest::newRow("CB_S00") << QStringList{"此技能需要统率70以上武力60以上", "消耗技能点：2",
                                               "需要至少一个一级技能"};
        // A level-one skill has no line about a prerequisite, so the text ends after the cost.
        QTest::newRow("CB_S07") << QStringList{"此技能需要政治60以上", "消耗技能点：1"};
        QTest::newRow("CB_S45") << QStringList{"此技能需要智力80以上魅力70以上政治60以上",
                                               "消耗技能点：5", "需要至少一个三级技能"};
        // Adds a line on the skill it excludes. The row for CB_S56 states the same exclusion from
        // the other side, with the same exception, so the two texts must change together.
        QTest::newRow("CB_S25") << QStringList{"此技能需要智力80以上魅力70以上政治60以上",
                                               "消耗技能点：3", "需要至少一个二级技能",
                                               "此技能与仙人互斥（后天智力100时除外）"};
        QTest::newRow("CB_S40") << QStringList{"此技能需要魅力60以上", "消耗技能点：1",
                                               "饮酒为苦手，不能选择酒豪"};
        // This skill is captioned F* and not with a digit: its cost is 15 or whatever is left of a
        // smaller total. It also has no line on abilities, so the cost comes first.
        QTest::newRow("CB_S56") << QStringList{"消耗技能点：15（总技能点不足15时消耗全部技能点）",
                                               "不能与天文共存（后天智力100时除外）"};
    }
    void skillBoxesTellTheirRequirementCostAndPrerequisite() {
        QFETCH(QStringList, lines);
        // The whole tip is compared, so the order of the lines and the absence of further ones are
        // checked along with the words.
        QCOMPARE(Find(QTest::currentDataTag())->toolTip(), lines.join(u'\n'));
    }

    // The expected states go with the group titles at the start: no innate points are left, so
    // innate values can only go down, while 150 acquired points are free and the acquired values
    // can only go up.
    void theAbilityButtonsStartEnabledAsTheTablesSay() {
        for (dbb::AbilityIndex ability : dbb::kAbilities) {
            const auto& innate = Form().innateButtons[ability];
            QVERIFY(!innate[dbb::kRaise1]->isEnabled());
            QVERIFY(!innate[dbb::kRaise10]->isEnabled());
            QVERIFY(innate[dbb::kLower1]->isEnabled());
            QVERIFY(innate[dbb::kLower10]->isEnabled());
            const auto& acquired = Form().acquiredButtons[ability];
            QVERIFY(acquired[dbb::kRaise1]->isEnabled());
            QVERIFY(acquired[dbb::kRaise10]->isEnabled());
            QVERIFY(!acquired[dbb::kLower1]->isEnabled());
            QVERIFY(!acquired[dbb::kLower10]->isEnabled());
            // The numbers cannot be typed over, which leaves the buttons as the user's way to
            // change them.
            QVERIFY(Form().innateEdits[ability]->isReadOnly());
            QVERIFY(Form().acquiredEdits[ability]->isReadOnly());
        }
    }

    void theFocusOrderFollowsTheTablesPageByPage() {
        // Builds the expected order as a list of names, page by page. It comes to 124: 14 on the
        // first page, 54 for the abilities, 42 skill boxes and 14 for the rest.
        QStringList expected{
            "ComboBox_Gender", "Edit_Age",        "Edit_Face",          "ComboBox_Type",
            "ComboBox_Desire", "ComboBox_Belief", "ComboBox_Character", "ComboBox_Drink",
            "ComboBox_Care",   "Edit_Post",       "Edit_Kernel",        "ComboBox_Degree",
            "Memo1",           "Btn_Nex1"};
        for (const char* group : {"XT", "HT"}) {
            // Wrapped in a QByteArray so that the characters are compared; == between two char
            // pointers would compare addresses.
            const bool innate = QByteArray(group) == "XT";
            expected << (innate ? QStringList{"Edit_STongshuai", "Edit_SWuli", "Edit_SZhili",
                                              "Edit_SZhengzhi", "Edit_SMeili"}
                                : QStringList{"Edit_Tongshuai", "Edit_Wuli", "Edit_Zhili",
                                              "Edit_Zhengzhi", "Edit_Meili"});
            // The family is the outer loop, so the focus runs down one column of buttons through
            // all five abilities before it enters the next: Btn_XT_TSA, Btn_XT_WLA and so on, and
            // only later Btn_XT_TSM.
            for (const char* family : {"A", "M", "AS", "MS"}) {
                for (const char* ability : {"TS", "WL", "ZL", "ZZ", "ML"}) {
                    expected << QStringLiteral("Btn_%1_%2%3").arg(group, ability, family);
                }
            }
        }
        expected << QStringList{"Btn_BaseToCur", "Memo2", "Btn_Next2", "Btn_Back2"};
        // The first three columns over the first five rows, then 军师, 名士 and 提督, then the
        // last four columns over all six rows.
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 5; ++row) {
                expected << QString::fromUtf8(kSkillGrid[row][column]).left(6);
            }
        }
        // These three fill the start of the sixth row, which the loop above leaves out. They come
        // after all of its columns and not at the end of their own.
        expected << QStringList{"CB_S44", "CB_S43", "CB_S42"};
        for (int column = 3; column < 7; ++column) {
            for (const auto& gridRow : kSkillGrid) {
                expected << QString::fromUtf8(gridRow[column]).left(6);
            }
        }
        expected << QStringList{"Memo3",     "Btn_Back3",   "Btn_Next3",  "Edit_Xing", "Edit_Ming",
                                "Edit_Zi",   "Edit_Yin",    "Memo_Story", "Memo4",     "Btn_Back4",
                                "Btn_Next4", "Memo_Result", "Btn_Close",  "Btn_Back5"};

        QStringList chain;
        QWidget* widget = Form().ComboBox_Gender;
        // Qt links the widgets of a window into a ring, so the walk ends where it began. The test
        // stands at the bottom because the start is also the end: checked at the top, the loop
        // would not run at all.
        do {
            // The ring also holds labels, pages and the inner parts of compound widgets. They are
            // passed over, so only the order among the expected controls counts.
            if (expected.contains(widget->objectName())) chain << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != Form().ComboBox_Gender);
        // Catches a missing control as well as a wrong order, since a name that is not in the ring
        // leaves the chain shorter.
        QCOMPARE(chain, expected);
    }
};

int RunLayoutTests(int argc, char** argv) {
    LayoutTest test;
    // qExec returns 0 only if all tests passed; main combines this with the results of the other
    // suites into the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "layout_test.moc"
