/*
 * Drives the five-elements window as a user would, by clicks on tabs, boxes and labels, and checks
 * texts, painted pixels, stored settings and messages against a small fixed reading. One copied
 * program folder, with its tables filled once, serves the whole run, while the settings file,
 * message script and window are renewed for each case. Expected results come partly from literals
 * and partly from the same tables and functions the window relies on, such as bandOf, clockTexts
 * and runMethod. Work on an open window is passed as a lambda to showWhile, and a failed check in
 * it leaves just the lambda, so the showing is also verified through its result. A case that edits
 * a shared table must put the old values back before its final checks, since a failed check
 * returns at once.
 */
#include "tests/kolvar/GridClicks.h"
#include "tests/kolvar/elements/Ele9TestBase.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"
#include "kolvar/elements/ElementBands.h"
#include "kolvar/elements/ElementCharts.h"
#include "kolvar/elements/ElementProfile.h"
#include "kolvar/elements/KolvarElementsHost.h"
#include "kolvar/elements/TEle9.h"
#include "kolvar/elements/TVerMer.h"
#include "kolvar/elements/TreatmentMethods.h"

#include "platform/formats/Formats.h"
#include "platform/messages/Messages.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <memory>

using namespace kolvar;
using namespace kolvar::elements;

namespace {

using S = MeridianSlot;

// One exception to the default value of 50 that sideValues gives to a slot.
struct SlotValue
{
    MeridianSlot slot;
    int value;
};

// Every band on the left side, fire at its rounding edges on the right.
const SlotValue kLeft[] = {{S::P, 95}, {S::C, 20}, {S::BP, 130}, {S::H, 10}, {S::VB, 70}, {S::V, 30}};
// The pairs 91 and 90, 61 and 60 stand on either side of two band limits: 91 reads as P and 90 as
// LP, 61 as LP and 60 as Normal. Changing a number here changes the texts expected in
// everyPageShowsTheReading.
const SlotValue kRight[] = {{S::MC, 91}, {S::C, 90}, {S::ID, 61}, {S::TC, 60}, {S::IG, 95}, {S::BP, 10}};

// Builds a full side from a few exceptions. Slots not named keep 50, which lies in the Normal
// band, so they give no line, word or label in the pages checked below. If a slot is named twice
// the later entry wins.
SideValues sideValues(const QList<SlotValue> &changes)
{
    SideValues values;
    values.fill(50);
    for (const SlotValue &change : changes)
        values[size_t(slotIndex(change.slot))] = change.value;
    return values;
}

// The 24 rows of a reading in stored order.
QList<QVariantMap> readingRows(const SideValues &left, const SideValues &right, int rows = ReadingPointCount)
{
    QList<QVariantMap> list;
    for (int row = 0; row < rows; ++row) {
        // The order table is indexed by row, so rows must not exceed ReadingPointCount; a smaller
        // number gives a reading cut short at its end.
        const ReadingPoint point = readingPointOrder()[size_t(row)];
        // The side only chooses which array the value is taken from; no field of the row is filled
        // from it.
        const SideValues &side = point.side == Side::Left ? left : right;
        list << QVariantMap{{Field::Reading, 7},
                            {Field::Date, QDate(2024, 3, 15)},
                            {Field::Time, "13:45:00"},
                            {Field::PointName, meridianCode(point.meridian)},
                            {Field::Value, side[size_t(slotIndex(slotOf(point.meridian)))]}};
    }
    return list;
}

// Compares channel by channel and ignores alpha. With the default tolerance (10, 20, 30) and (13,
// 17, 30) are near, but a difference of 4 in a single channel is enough to fail. A tolerance of 0
// asks for equal channels.
bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// case and each data row. A function whose name ends in _data supplies the rows for the case of
// the same name.
class TestTEle9 : public ele9test::Ele9TestBase
{
    Q_OBJECT

    QByteArray m_shippedSettings;
    // Holds the full path under the original name, without the suffix the moved file carries;
    // empty means there is nothing to put back.
    QString m_hiddenPicture; // a file moved aside by a case, put back after it

    // Returns an image of what the label holds at this moment, so a result kept from before a
    // click can be compared with a new one after it.
    QImage picture(const char *name) const { return child<QLabel>(name)->pixmap().toImage(); }

    // Goes through the tab bar with a real click, in the bar's own coordinates. A failed check
    // here leaves this helper but not the calling case, which goes on with its next statement.
    void clickTab(int page)
    {
        QTabBar *bar = child<QTabWidget>("TabbedNotebook1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QCOMPARE(child<QTabWidget>("TabbedNotebook1")->currentIndex(), page);
    }

    // A click on a box's square, as a user ticks it.
    void clickBox(const char *name)
    {
        auto *box = child<QCheckBox>(name);
        // Aims 8 pixels in from the left edge at half height, where the square is drawn. The
        // middle of a wide box can lie past its text, where a check box takes no click.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    // Asks the window for its current colours, so the expectation follows a colour that has been
    // changed.
    QColor bandColour(Band band) const { return platform::colorFromValue(m_window->colours().band(band)); }

    // Reads the file from disk, not the label, to get the picture before any region is painted. A
    // file that cannot be read gives a null image, which the caller has to test for.
    QImage shippedPicture(const char *name) const
    {
        return QImage(m_settings->programFolder() + QStringLiteral("Kolvar/Imatges/") + QLatin1String(name))
            .convertToFormat(QImage::Format_RGB888);
    }

    // The shown labels over a picture: none over another, a seed or the
    // picture's own outlines and texts, and each in a colour that reads on
    // what lies under it.
    // On the clock, each value stays in its own sector.
    void checkLabelsOver(const char *name, const QImage &drawn, const QList<QPoint> &seeds, const QString &context,
                         bool inOwnSector = false)
    {
        // The outlines come from the unpainted picture, while the colour under a label must come
        // from the painted one, hence two images.
        const InkMap ink(drawn);
        const QImage shown = picture(name);
        QList<QLabel *> labels;
        for (QLabel *label : child<QLabel>(name)->findChildren<QLabel *>()) {
            // isHidden tells whether the label itself was hidden. isVisible would also be false
            // when a parent or tab page is not showing, and would drop labels that belong in the
            // check.
            if (!label->isHidden())
                labels << label;
        }
        // With no labels the loop below would pass without having checked anything.
        QVERIFY2(!labels.isEmpty(), qPrintable(context));
        for (int i = 0; i < labels.size(); ++i) {
            const QRect box = labels[i]->geometry();
            const QString what = QStringLiteral("%1, %2: %3 \"%4\"")
                                     .arg(context, QLatin1String(name), labels[i]->objectName(), labels[i]->text());
            QVERIFY2(!ink.covers(box), qPrintable(what + QStringLiteral(" covers a line or a caption")));
            if (inOwnSector) {
                // The last two characters of the object name are the label's number: "Ld05" gives
                // 5, which clockLabelSlot turns into the MC slot, and that slot's seed marks the
                // sector the label must share.
                const QPoint seed = clockSeed(clockLabelSlot(labels[i]->objectName().right(2).toInt()));
                QVERIFY2(ink.areaAt(box.center()) == ink.areaAt(seed),
                         qPrintable(what + QStringLiteral(" stands outside its sector")));
            }
            for (const QPoint &seed : seeds)
                QVERIFY2(!box.contains(seed), qPrintable(what + QStringLiteral(" covers a seed")));
            // Starting at i + 1 compares each pair once and keeps a label from being compared with
            // itself.
            for (int j = i + 1; j < labels.size(); ++j)
                QVERIFY2(!box.intersects(labels[j]->geometry()), qPrintable(what + QStringLiteral(" covers ")
                                                                            + labels[j]->objectName()));
            const auto luminance = [](const QColor &c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); };
            const QColor text = labels[i]->palette().color(QPalette::WindowText);
            const QColor under = averageColour(shown, box);
            // Brightness runs from 0 to 255 and must differ by at least 100. White on pure red
            // passes, 255 against about 76; black on the same red fails, since 76 is too close to
            // 0.
            QVERIFY2(std::abs(luminance(text) - luminance(under)) >= 100,
                     qPrintable(what + QStringLiteral(" in %1 on %2").arg(describe(text), describe(under))));
        }
    }

private slots:
    // One copy of the shipped tree serves every case: each starts from its
    // settings file and pictures as shipped.
    void initTestCase()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>(testsupport::ProgramFolder::Contents::Shipped);
        QVERIFY2(m_folder->isReady(), qPrintable(m_folder->whyNot()));
        m_settings = std::make_unique<KolvarSettings>(m_folder->path());
        QFile shippedSettings(m_settings->settingsPath());
        QVERIFY(shippedSettings.open(QIODevice::ReadOnly));
        // Taken before any case can write to the file; init puts these bytes back each time.
        m_shippedSettings = shippedSettings.readAll();
        // This table supplies the reading shown as number 1, the one nearly every case opens.
        fill(TableName::Tpunt2, readingRows(sideValues(QList<SlotValue>(std::begin(kLeft), std::end(kLeft))),
                                            sideValues(QList<SlotValue>(std::begin(kRight), std::end(kRight)))));
        // One row short of the 24 a reading needs. It is shown as number 2, and the "short
        // reading" row expects it to be refused.
        fill(TableName::Tpunt1, readingRows(sideValues({}), sideValues({}), 23));
        // The birth date and blood group are read back in the profile page: 21 April must give
        // Tauro, and AB must appear in the blood group text.
        fill(TableName::Clientes, {{{"CODI", 900}, {"NOM", "LAURA MIR"}, {"SEX", "F"},
                                    {"DATA", QDate(1970, 4, 21)}, {"GRUPS", "AB"}}});
        // Comes last, so that the data module opens tables that already hold their rows.
        openDataModule();
    }

    void init()
    {
        // Cases store colours, box states and label choices in this file, so the shipped bytes go
        // back before the window is made.
        QVERIFY(testsupport::writeFile(m_settings->settingsPath(), m_shippedSettings));
        m_settings->setClientSex(QStringLiteral("F"));
        // A fresh script per case means that the messages counted in a case are its own.
        m_messages = std::make_unique<platform::MessageScript>();
        m_window = std::make_unique<TEle9>(*m_host);
    }

    void cleanup()
    {
        // The window goes first, while the script and the host it was built on still exist.
        m_window.reset();
        m_messages.reset();
        if (!m_hiddenPicture.isEmpty())
            QVERIFY(QFile::rename(m_hiddenPicture + ".aparte", m_hiddenPicture));
        // Reached only if the rename succeeded; after a failure the path is kept and the next
        // cleanup tries again.
        m_hiddenPicture.clear();
    }

    void cleanupTestCase()
    {
        // The folder goes last, because the settings file and the tables lie inside it.
        m_host.reset();
        m_bases.reset();
        m_settings.reset();
        m_folder.reset();
    }

    // The clock's meridians are those of the reading's hour less the
    // practice's offset.
    void clockTakesThePracticeOffset()
    {
        platform::Table *practice = m_bases->practice();
        QVERIFY(practice->isActive() && !practice->eof());
        const QString offset = QStringLiteral("TiempoL");
        // The tables are shared by all cases, so the stored offset is kept here and written back
        // further down.
        const QVariant stored = practice->value(offset);
        QVERIFY(practice->edit());
        QVERIFY(practice->setValue(offset, 3));
        QVERIFY(practice->post());
        const auto texts = clockTexts(*clockHour(QStringLiteral("13:45:00"), 3));
        QVERIFY(texts);
        // Makes sure that an offset of 3 changes the text at all. Otherwise the comparisons below
        // would also pass in a window that ignored the offset.
        QVERIFY(texts->first != clockTexts(*clockHour(QStringLiteral("13:45:00"), 0))->first);
        // The result is kept and verified after the offset is restored. Checking it here would, on
        // failure, return with the offset still at 3 and upset later cases that read the clock.
        const bool shown = showWhile(1, [&] {
            clickTab(TEle9::Horario);
            QCOMPARE(child<QLabel>("Ple1")->text(), texts->first);
            QCOMPARE(child<QLabel>("Vac1")->text(), texts->second);
        });
        QVERIFY(practice->edit());
        QVERIFY(practice->setValue(offset, stored));
        QVERIFY(practice->post());
        QVERIFY(shown);
    }

    // A user walks every page of the first loaded reading.
    void everyPageShowsTheReading()
    {
        const bool shown = showWhile(1, [this] {
            QCOMPARE(m_window->windowTitle(), QStringLiteral("Los 5 elementos"));
            QCOMPARE(child<QLabel>("DBText1")->text().trimmed(), QStringLiteral("LAURA MIR"));
            QCOMPARE(child<QTabWidget>("TabbedNotebook1")->currentIndex(), int(TEle9::Organos));
            // Slots in the Normal band have no line: right TC is 60 and is missing, while ID at 61
            // is listed as LP. The left side comes first, and within a side the lines follow slot
            // order.
            QCOMPARE(child<QTextEdit>("REdit1")->toPlainText().split('\n'),
                     (QStringList{"izq. - Pulmón: 95 (P)", "izq. - Corazón: 20 (V)", "izq. - Bazo: 130 (GP)",
                                  "izq. - Higado: 10 (GV)", "izq. - V.Biliar: 70 (LP)",
                                  "izq. - Vejiga y ap. genital: 30 (LV)", "der. - Maestro Corazón: 91 (P)",
                                  "der. - Corazón: 90 (LP)", "der. - Int. delgado: 61 (LP)",
                                  "der. - Int. grueso: 95 (P)", "der. - Pancreas: 10 (GV)"}));
            // Each organ region takes its band's colour.
            const QImage organs = picture("Image8");
            for (Side side : {Side::Left, Side::Right}) {
                const SideValues &values = side == Side::Left ? m_window->leftValues() : m_window->rightValues();
                for (int i = 0; i < SlotCount; ++i) {
                    // The value array counts from 0 and MeridianSlot from 1, so index i belongs to
                    // slot i + 1. The same shift appears in the message below.
                    const QColor expected = bandColour(bandOf(values[size_t(i)]));
                    // An organ may have more than one seed; testing them all catches a region that
                    // was left unpainted while its neighbour was filled.
                    for (const QPoint &seed : organSeeds(side, MeridianSlot(i + 1))) {
                        const QColor at = organs.pixelColor(seed + QPoint(1, 0));
                        QVERIFY2(near(at, expected), qPrintable(QStringLiteral("slot %1 at %2,%3: %4, expected %5")
                                                                    .arg(i + 1).arg(seed.x()).arg(seed.y())
                                                                    .arg(describe(at), describe(expected))));
                    }
                }
            }
            testsupport::saveShot(m_window.get(), "tele9-organos");

            child<QRadioButton>("RadioGroup11")->click(); // "Valor"
            clickTab(TEle9::Elementos);
            QCOMPARE(child<QLabel>("dL_Fu1")->text(), QStringLiteral("Fuego 150"));
            QCOMPARE(child<QLabel>("dL_Fu3a")->text(), QStringLiteral("91"));
            QVERIFY(child<QLabel>("dL_Fu3a")->isVisible());
            // The choice is stored at the click, without waiting for the window to close.
            QCOMPARE(setting("Graf9b", "Radio1"), QStringLiteral("1"));
            const QImage elements = picture("Image1");
            const QColor fire = elements.pixelColor(elementSeed(S::MC) + QPoint(1, 0));
            // MC and H lie in different bands on both sides, 50 and 10 on the left, 91 and 50 on
            // the right, so their colours must differ whichever side the picture shows. The
            // tolerance of 0 makes any difference count.
            QVERIFY2(!near(fire, elements.pixelColor(elementSeed(S::H) + QPoint(1, 0)), 0), qPrintable(describe(fire)));
            testsupport::saveShot(m_window.get(), "tele9-elementos");
            child<QRadioButton>("RadioGroup12")->click(); // "Etiqueta"
            // The page is already open, so the captions have to change in place: the number leaves
            // the element's caption, and 91 turns into its band P.
            QCOMPARE(child<QLabel>("dL_Fu1")->text(), QStringLiteral("Fuego"));
            QCOMPARE(child<QLabel>("dL_Fu3a")->text(), QStringLiteral("P"));
            QVERIFY(child<QLabel>("dL_Fu2a")->isHidden()); // TC 60 is N
            // Left H is 10, the lowest band.
            QCOMPARE(child<QLabel>("iL_Ma3")->text(), QStringLiteral("GV"));

            child<QRadioButton>("RadioGroup31")->click();
            clickTab(TEle9::Horario);
            QCOMPARE(child<QLabel>("LFecha")->text(), QStringLiteral("15/03/2024"));
            QCOMPARE(child<QLabel>("LTime")->text().trimmed(), QStringLiteral("13:45:00"));
            // On the traditional organ clock 13 to 15 belongs to the small intestine, and the
            // liver stands opposite it. The case before this one must have put its offset back, or
            // another pair would be named here.
            QCOMPARE(child<QLabel>("Ple1")->text(), QStringLiteral("Meridiano en Plenitud: Intestino Delgado"));
            QCOMPARE(child<QLabel>("Vac1")->text(), QStringLiteral("Meridiano en Vacio: Hígado"));
            QCOMPARE(child<QLabel>("Ld05")->text(), QStringLiteral("91")); // label 5 is MC
            QCOMPARE(child<QLabel>("Li08")->text(), QStringLiteral("10")); // label 8 is H
            testsupport::saveShot(m_window.get(), "tele9-horario");

            clickTab(TEle9::Emociones);
            auto *ig = child<QLabel>("LdIg");
            const QStringList igWords = emotionGroups()[1].words;
            // Any of the first twelve words of the group is accepted, so the case does not depend
            // on which one the window picks.
            QVERIFY2(igWords.indexOf(ig->text()) >= 0 && igWords.indexOf(ig->text()) < 12, qPrintable(ig->text()));
            // Red marks a word for fullness, here right IG at 95; the blue one below marks
            // emptiness, left C at 20.
            QCOMPARE(ig->palette().color(QPalette::WindowText), QColor(Qt::red));
            auto *co = child<QLabel>("LiCo");
            QVERIFY(emotionGroups()[4].words.mid(0, 12).contains(co->text()));
            QCOMPARE(co->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QVERIFY(child<QLabel>("LdPu")->text().isEmpty()); // right P 50
            QVERIFY(child<QLabel>("LiMc")->text().isEmpty());
            // A click on the word opens the twelve words of its group, and the double click
            // further down closes the list again.
            QTest::mouseClick(ig, Qt::LeftButton);
            auto *list = child<QListWidget>("ListBox1");
            QVERIFY(list->isVisible());
            QCOMPARE(list->count(), 12);
            QCOMPARE(list->item(0)->text(), QStringLiteral("Pánico"));
            QCOMPARE(list->item(11)->text(), QStringLiteral("Posesivo"));
            testsupport::saveShot(m_window.get(), "tele9-emociones");
            kolvartest::doubleClickRow(list, 0);
            QVERIFY(!list->isVisible());

            clickTab(TEle9::Diatesis);
            QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
            QVERIFY(child<QTextEdit>("REdit2")->toPlainText().startsWith(QStringLiteral("Las diátesis")));
            QStringList shownButtons;
            for (const char *name : {"D1", "D2", "D3", "D4", "D5"}) {
                if (child<QPushButton>(name)->isVisible())
                    shownButtons << QString::fromLatin1(name);
            }
            // D4 has to stay hidden for this reading. The buttons are tested with isVisible, so
            // the diathesis page must be the current one.
            QCOMPARE(shownButtons, (QStringList{"D1", "D2", "D3", "D5"}));
            QTest::mouseClick(child<QPushButton>("D1"), Qt::LeftButton);
            QVERIFY(child<QTextEdit>("REdit2")->toPlainText().startsWith(QStringLiteral("Diátesis 1")));
            testsupport::saveShot(m_window.get(), "tele9-diatesis");

            clickTab(TEle9::Perfil);
            QTest::mouseClick(child<QPushButton>("Button9"), Qt::LeftButton);
            const QString zodiac = child<QTextEdit>("REdit4")->toPlainText();
            QVERIFY(zodiac.contains(QStringLiteral("Tauro"), Qt::CaseInsensitive));
            QTest::mouseClick(child<QPushButton>("Button10"), Qt::LeftButton);
            // The second button must replace the zodiac text in the shared text box, so the
            // earlier text is kept for comparison.
            QVERIFY(child<QTextEdit>("REdit4")->toPlainText() != zodiac);
            QVERIFY(child<QTextEdit>("REdit4")->toPlainText().contains(QStringLiteral("AB")));
            testsupport::saveShot(m_window.get(), "tele9-perfil");
            clickTab(TEle9::Imprimir);
        });
        QVERIFY(shown);
        QVERIFY(m_messages->shown().isEmpty());
        // Read after the window has closed: the chosen reading outlives the showing.
        QCOMPARE(m_window->selectedReading(), 1);

        // The profile and diathesis texts of this showing never reach the next.
        showWhile(1, [this] {
            QVERIFY(child<QTextEdit>("REdit2")->toPlainText().isEmpty());
            QVERIFY(child<QTextEdit>("REdit4")->toPlainText().isEmpty());
            QVERIFY(child<QPushButton>("D1")->isHidden());
            // Unlike the texts, the kind of label is kept: "Etiqueta" was the last one clicked in
            // the showing before.
            QVERIFY(child<QRadioButton>("RadioGroup12")->isChecked());
        });
    }

    // The hint names the band of the region under the mouse, on hover and
    // while the button is held, whatever the exact colour of its pixel.
    void organHintNamesEveryBand()
    {
        showWhile(1, [this] {
            auto *image = child<QLabel>("Image8");
            const struct
            {
                // One left slot stands for each of the seven bands, by the values 130, 95, 70, 50,
                // 30, 20 and 10 in the order listed. MC is not among the left exceptions, so it
                // has the default 50.
                MeridianSlot slot;
                const char *hint;
            } cases[] = {{S::BP, "Gran Plenitud"}, {S::P, "Plenitud"},     {S::VB, "Ligera Plenitud"},
                         {S::MC, "Normal"},        {S::V, "Ligero Vacio"}, {S::C, "Vacio"},
                         {S::H, "Gran Vacio"}};
            for (const auto &c : cases) {
                const QPoint at = organSeeds(Side::Left, c.slot).first() + QPoint(1, 0);
                // Resting the mouse on a region, as Qt asks for a hint.
                QHelpEvent hover(QEvent::ToolTip, at, image->mapToGlobal(at));
                // Sending the help event directly gives the hint at an exact point, without
                // waiting for Qt's hover delay.
                QApplication::sendEvent(image, &hover);
                QVERIFY(QToolTip::isVisible());
                QCOMPARE(QToolTip::text(), QString::fromUtf8(c.hint));
                QToolTip::hideText();
                // A tooltip goes away after a short delay, so its end is waited for. If it were
                // still up, the check after the press could pass on the old hint.
                QTRY_VERIFY(!QToolTip::isVisible());
                // And while the button is held on it.
                QTest::mousePress(image, Qt::LeftButton, {}, at);
                QVERIFY(QToolTip::isVisible());
                QCOMPARE(QToolTip::text(), QString::fromUtf8(c.hint));
                // This label shows the exact colour of the pixel under the mouse as a number, so
                // it is compared with the same pixel of the current picture.
                QCOMPARE(child<QLabel>("Label6")->text(),
                         QString::number(platform::colorToValue(image->pixmap().toImage().pixelColor(at))));
                QTest::mouseRelease(image, Qt::LeftButton, {}, at);
                QTRY_VERIFY(!QToolTip::isVisible());
            }
            // Outside every region there is no hint.
            QHelpEvent corner(QEvent::ToolTip, QPoint(1, 1), image->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(image, &corner);
            QVERIFY(!QToolTip::isVisible());
            QTest::mouseMove(child<QLabel>("Shape1"));
            // The decimal form of A6AB5FF, the default of color1 in coloursPickedAndRestored. The
            // number is shown whole, with the digit that stands above the six colour digits.
            QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("174765567"));
        });
    }

    void radarRings_data()
    {
        QTest::addColumn<QByteArray>("ple");
        QTest::addColumn<bool>("fullness");
        QTest::addColumn<QColor>("outer");
        QTest::addColumn<QColor>("inner");
        // The null array stands for a key that is not written at all, and must give the same
        // picture as "1": fullness is the default.
        QTest::newRow("absent") << QByteArray() << true << QColor(204, 0, 0) << QColor(0, 185, 185);
        QTest::newRow("1") << QByteArray("1") << true << QColor(204, 0, 0) << QColor(0, 185, 185);
        QTest::newRow("0") << QByteArray("0") << false << QColor(255, 191, 191) << QColor(0, 255, 255);
    }

    void radarRings()
    {
        QFETCH(QByteArray, ple);
        QFETCH(bool, fullness);
        QFETCH(QColor, outer);
        QFETCH(QColor, inner);
        // Tests for null, not for empty, to recognise the "absent" row, which keeps the shipped
        // file. The other rows replace the whole file with this one section.
        if (!ple.isNull())
            QVERIFY(testsupport::writeFile(m_settings->settingsPath(), "[Graf6a]\r\nple=" + ple + "\r\n"));
        showWhile(1, [&] {
            QCOMPARE(child<QCheckBox>("CheckBox4")->isChecked(), fullness);
            const QImage radar = picture("Image10");
            QCOMPARE(radar.size(), QSize(350, 350));
            // Measured from the middle of the 350 pixel square, the point lies 30 to the right and
            // 111 up, about 115 away. The next one is 8 right and 2 down, about 8 away.
            QCOMPARE(radar.pixelColor(205, 64), outer);  // between the rings 99 and 125
            QCOMPARE(radar.pixelColor(183, 177), inner); // inside the ring 11, between two axes
            // A click turns it over, stores it and redraws.
            clickBox("CheckBox4");
            QCOMPARE(setting("Graf6a", "ple"), fullness ? QStringLiteral("0") : QStringLiteral("1"));
            // Taken after the rings have been redrawn, as the starting point for counting label
            // pixels and for the last comparison of this case.
            const QImage unlabelled = picture("Image10");
            QVERIFY(unlabelled.pixelColor(205, 64) != outer);
            // Each side's values at its polygon's corners, on the side's colour:
            // the pixels a click changed there, and how many of them take it
            // (the rest are the smoothed digits).
            const auto labelled = [this](Side side, const QImage &before) {
                const SideValues &values = side == Side::Left ? m_window->leftValues() : m_window->rightValues();
                const QColor colour =
                    platform::colorFromValue(side == Side::Left ? m_window->colours().left : m_window->colours().right);
                const QImage radar = picture("Image10");
                std::pair<int, int> changed; // all, in the side's colour
                for (int slot = 1; slot <= SlotCount; ++slot) {
                    // The box starts at the polygon's corner for this slot's value and covers 8 by
                    // 6 pixels, so twelve slots offer 576 pixels in all. The slot is lowered by 1
                    // to index the values.
                    const QRect box(Radar::corner(MeridianSlot(slot), Radar::radius(values[size_t(slot - 1)])), QSize(8, 6));
                    for (int y = box.top(); y <= box.bottom(); ++y) {
                        for (int x = box.left(); x <= box.right(); ++x) {
                            if (radar.pixelColor(x, y) != before.pixelColor(x, y)) {
                                ++changed.first;
                                // The comparison adds 1 or 0, so second counts those changed
                                // pixels that have exactly the side's colour and can't exceed
                                // first.
                                changed.second += radar.pixelColor(x, y) == colour;
                            }
                        }
                    }
                }
                return changed;
            };
            child<QCheckBox>("CheckBox3")->click();
            const auto left = labelled(Side::Left, unlabelled);
            // Asks for more than 120 changed pixels, ten per slot on average, with over a quarter
            // in the pure colour. With 200 changed, 51 must match exactly and 50 would fail.
            QVERIFY2(left.first > 12 * 10 && left.second * 4 > left.first,
                     qPrintable(QStringLiteral("%1, %2").arg(left.first).arg(left.second)));
            // The right side is counted against a picture that already has the left labels, so
            // these do not count as changes.
            const QImage leftLabels = picture("Image10");
            child<QCheckBox>("CheckBox2")->click();
            const auto right = labelled(Side::Right, leftLabels);
            QVERIFY2(right.first > 12 * 10 && right.second * 4 > right.first,
                     qPrintable(QStringLiteral("%1, %2").arg(right.first).arg(right.second)));
            testsupport::saveShot(child<QLabel>("Image10"), "tele9-radar");
            child<QCheckBox>("CheckBox2")->click(); // clearing one clears both
            QVERIFY(!child<QCheckBox>("CheckBox3")->isChecked());
            // The redrawing leaves no label inside the rings; outside them
            // every drawing darkens the smoothed axis texts a little more.
            const QImage cleared = picture("Image10");
            for (int y = 0; y < cleared.height(); ++y) {
                for (int x = 0; x < cleared.width(); ++x) {
                    const QPoint offset(x - Radar::Centre, y - Radar::Centre);
                    // Compares squared distances, which needs no root. The margin of 5 keeps the
                    // comparison clear of the outer ring and the texts beyond it.
                    if (QPoint::dotProduct(offset, offset) < (Radar::Radius - 5) * (Radar::Radius - 5))
                        QVERIFY2(cleared.pixel(x, y) == unlabelled.pixel(x, y), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                }
            }
        });
    }

    // A picked colour is stored, paints at once and after a restart;
    // restoring writes the defaults.
    void coloursPickedAndRestored()
    {
        testsupport::ColourScript colours;
        // Answers are used in the order of the clicks below; the empty one stands for a dialog
        // that was cancelled.
        colours.answers = {QColor(10, 20, 30), std::nullopt, QColor(0, 128, 0)};
        const QPoint normal = organSeeds(Side::Left, S::MC).first() + QPoint(1, 0);
        showWhile(1, [&] {
            QTest::mouseClick(child<QLabel>("Shape3"), Qt::LeftButton);
            // Blue is written first and red last: 10, 20, 30 are 0A, 14, 1E in hex and are stored
            // as 1E140A.
            QCOMPARE(setting("Graf9b", "color3"), QStringLiteral("1E140A"));
            QVERIFY(near(picture("Image8").pixelColor(normal), QColor(10, 20, 30)));
            QTest::mouseClick(child<QLabel>("Shape21"), Qt::LeftButton); // cancelled on "Horario"
            QCOMPARE(setting("Graf9b", "color3"), QStringLiteral("1E140A"));
            QTest::mouseClick(child<QLabel>("Shape17"), Qt::LeftButton);
            QCOMPARE(setting("Graf9b", "culor2"), QStringLiteral("008000"));
            QCOMPARE(child<QCheckBox>("CheckBox3")->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        });
        // The cancelled dialog counts too, which shows that the second click did ask for a colour.
        QCOMPARE(colours.asks.size(), 3);

        // The new window can know the picked colour only from what was stored. It is built before
        // the old one is destroyed, so both exist for a moment.
        m_window = std::make_unique<TEle9>(*m_host); // a new start
        showWhile(1, [&] {
            QVERIFY(near(picture("Image8").pixelColor(normal), QColor(10, 20, 30)));
            // The answer must be waiting before the click, because the question is asked while the
            // click is being handled.
            m_messages->queue(platform::MessageAnswer::Yes);
            QTest::mouseClick(child<QPushButton>("Shape15"), Qt::LeftButton);
            // The default of color3 again: 6AFF6A is 106, 255, 106, the same read from either end.
            QVERIFY(near(picture("Image8").pixelColor(normal), QColor(106, 255, 106)));
        });
        QCOMPARE(m_messages->texts(), QStringList{"Restaurar colores originales ?? "});
        const QStringList keys{"color6", "color2", "color1", "color3", "color5", "color4", "color7", "culor1", "culor2"};
        // Matched to keys by position, so both lists must be changed together. The values put blue
        // first, which makes 0000FF red and FF0000 blue.
        const QStringList texts{"0000CC", "0000FF", "A6AB5FF", "6AFF6A", "FFFF00", "FF0000", "B9B900", "0000FF", "FF0000"};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(setting("Graf9b", qPrintable(keys[i])), texts[i]);
    }

    // "Puntos aplicación": the circles of the methods that apply, a method's
    // points, its colours and help, and a point opened.
    void treatmentPoints()
    {
        testsupport::ColourScript colours;
        colours.answers = {QColor(0, 200, 0)};
        TreatmentTable table;
        // The points expected below are read from the table itself, so the case holds no point
        // names of its own.
        QVERIFY(readTreatmentTable(*m_bases->tkir(), table));
        showWhile(1, [&] {
            // The shipped settings mark in red and blue, not white on white.
            QCOMPARE(m_window->colours().tonify, 0x0000FFu);
            QCOMPARE(m_window->colours().sedate, 0xFF0000u);
            // The stored number keeps red in its low byte, while a style sheet writes red first,
            // so 0x0000FF appears as #ff0000.
            QVERIFY(child<QLabel>("Shape18")->styleSheet().contains(QStringLiteral("#ff0000")));
            auto *panel = child<QFrame>("Panel6");
            QVERIFY(panel->isHidden());
            clickTab(TEle9::Elementos);
            clickBox("CheckBox6");
            QVERIFY(panel->isVisible());
            QCOMPARE(setting("Graf9b", "Radio6"), QStringLiteral("1"));
            ReadingValues values;
            values.left = m_window->leftValues();
            values.right = m_window->rightValues();
            for (int method = 0; method < MethodCount; ++method) {
                // Method 0 belongs to Shape28, method 1 to Shape29 and so on. The circle must show
                // exactly when the method finds something in this reading.
                QCOMPARE(child<QLabel>(qPrintable(QStringLiteral("Shape%1").arg(28 + method)))->isVisible(),
                         runMethod(method, values, table, false).found);
            }
            // Opening the panel marks no points; that waits for a method to be chosen.
            QVERIFY(child<QLabel>("dt_Ti3")->isHidden());

            // Method 2: right MC in fullness puts its point on the BP label.
            QTest::mouseClick(child<QRadioButton>("RadioGroup22"), Qt::LeftButton);
            QCOMPARE(child<QLabel>("dt_Ti3")->text(), table[1].value("MC_P"));
            // The keys join a meridian's code to its band: right MC at 91 gave MC_P above, and
            // left C at 20 gives C_V.
            QCOMPARE(child<QLabel>("it_Ma3")->text(), table[1].value("C_V"));
            QVERIFY(child<QLabel>("dt_Ti3")->isVisible());
            testsupport::saveShot(m_window.get(), "tele9-metodo2");
            // A new tonify colour redraws the chosen method's marks.
            QTest::mouseClick(child<QLabel>("Shape18"), Qt::LeftButton);
            QCOMPARE(setting("Graf9b", "culor3"), QStringLiteral("00C800"));
            QVERIFY(child<QLabel>("dt_Ti3")->isVisible());
            // The button is already checked, so its state does not change; the marks must follow
            // the click itself.
            QTest::mouseClick(child<QRadioButton>("RadioGroup22"), Qt::LeftButton); // again: runs again
            QVERIFY(child<QLabel>("it_Ma3")->isVisible());

            QTest::mouseClick(child<QRadioButton>("RadioGroup21"), Qt::LeftButton);
            // Choosing another method has to take away the marks of the one before.
            QVERIFY(child<QLabel>("dt_Ti3")->isHidden());
            QVERIFY(child<QLabel>("it_Ma2")->isVisible()); // left VB 70 is LP
            testsupport::saveShot(m_window.get(), "tele9-metodo1");
            clickBox("CheckBox5");
            QCOMPARE(setting("Graf9b", "Radio2"), QStringLiteral("1"));
            testsupport::saveShot(m_window.get(), "tele9-metodo1-color");

            QTest::mouseClick(child<QRadioButton>("RadioGroup60"), Qt::LeftButton);
            QVERIFY(child<QFrame>("Panel33")->isVisible());
            QVERIFY(!child<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
            QTest::mouseClick(child<QPushButton>("Button23"), Qt::LeftButton);
            QVERIFY(child<QFrame>("Panel33")->isHidden());

            // A point label opens its point.
            TVerMer *point = m_window->VerMer();
            QString caption;
            // Queued before the click, because the click does not return until the point's window
            // closes. The timer runs inside that window's own event loop, reads the caption and
            // accepts it.
            QTimer::singleShot(0, point, [&] {
                caption = testsupport::child<QLabel>(point, "Label1")->text();
                point->accept();
            });
            QTest::mouseClick(child<QLabel>("it_Ma2"), Qt::LeftButton);
            QCOMPARE(point->PointSide, QStringLiteral("I"));
            QVERIFY2(caption.startsWith(QStringLiteral("Izquierda-VB")) || caption.contains(QStringLiteral("VB")),
                     qPrintable(caption));
            clickBox("CheckBox6");
            QCOMPARE(setting("Graf9b", "Radio6"), QStringLiteral("0"));
        });
        QVERIFY(m_messages->shown().isEmpty());
    }

    // However a reading places the points, no shown point label covers
    // another, a centre label or a meridian's seed, in any method.
    void pointLabelsKeepApart_data()
    {
        // The three numbers give the hand values as first + step * row, wrapped at modulo.
        // "rising" runs from 5 to 82 in steps of 7, and "falling" from 160 down to 94.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("modulo");
        QTest::newRow("rising") << 5 << 7 << 170;
        QTest::newRow("falling") << 160 << -6 << 170;
        // A step of 67 wrapped at 165 jumps between bands: 10, 77, 144, 46, 113, 15 and so on.
        QTest::newRow("alternating") << 10 << 67 << 165;
        QTest::newRow("hands full") << 150 << 1 << 200;
        // The step of 0 gives every hand row the same value of 15.
        QTest::newRow("hands empty") << 15 << 0 << 170;
    }

    void pointLabelsKeepApart()
    {
        QFETCH(int, first);
        QFETCH(int, step);
        QFETCH(int, modulo);
        // The first loaded reading takes the row values for the hands and
        // 30 and up for the feet; it is put back afterwards.
        platform::Table *reading = m_bases->loaded1();
        const QString value = QString::fromLatin1(Field::Value);
        // Kept in row order; the loop that restores them relies on walking the table in the same
        // order.
        QList<QVariant> stored;
        int row = 0;
        for (reading->first(); !reading->eof(); reading->next(), ++row) {
            stored << reading->value(value);
            QVERIFY(reading->edit());
            // In C++ the remainder of a negative number is negative, so modulo is added and the
            // remainder taken again: -6 with 170 becomes 164. The first twelve rows take the
            // pattern, and rows 12 to 23 get 42 to 53.
            QVERIFY(reading->setValue(value, row < 12 ? ((first + step * row) % modulo + modulo) % modulo : 30 + row));
            QVERIFY(reading->post());
        }
        int marked = 0;
        const QImage clock = shippedPicture("5ele1.bmp");
        const QImage diagram = shippedPicture("5ele3a.bmp");
        // A null picture has no outlines to cover, so the label checks would prove nothing.
        QVERIFY(!clock.isNull() && !diagram.isNull());
        QList<QPoint> clockSeeds;
        QList<QPoint> elementSeeds;
        for (int slot = 1; slot <= SlotCount; ++slot) {
            clockSeeds << clockSeed(MeridianSlot(slot));
            elementSeeds << elementSeed(MeridianSlot(slot));
        }
        const bool shown = showWhile(1, [&] {
            // The clock values and the element captions with their sums and
            // values, in both kinds of labels.
            for (const char *mode : {"1", "2"}) {
                // The mode digit completes the name of the button: "1" picks the values and "2"
                // the band labels, here for the elements and on the next line for the clock.
                child<QRadioButton>(qPrintable(QStringLiteral("RadioGroup1") + QLatin1String(mode)))->click();
                child<QRadioButton>(qPrintable(QStringLiteral("RadioGroup3") + QLatin1String(mode)))->click();
                clickTab(TEle9::Horario);
                const QString context = QStringLiteral("mode ") + QLatin1String(mode);
                for (const char *name : {"Image4", "Image6"})
                    checkLabelsOver(name, clock, clockSeeds, context, true);
                if (QLatin1String(mode) == QLatin1String("1"))
                    testsupport::saveShot(m_window.get(), QStringLiteral("tele9-clock-") + QTest::currentDataTag());
                clickTab(TEle9::Elementos);
                for (const char *name : {"Image1", "Image2"})
                    checkLabelsOver(name, diagram, elementSeeds, context);
                if (QLatin1String(mode) == QLatin1String("1"))
                    testsupport::saveShot(m_window.get(), QStringLiteral("tele9-diagram-") + QTest::currentDataTag());
            }
            clickTab(TEle9::Elementos);
            // A click would turn a ticked box off, so it is clicked only when it is not ticked
            // yet.
            if (!child<QCheckBox>("CheckBox6")->isChecked())
                clickBox("CheckBox6");
            for (int method = 0; method < MethodCount; ++method) {
                QTest::mouseClick(child<QRadioButton>(qPrintable(QStringLiteral("RadioGroup2%1").arg(method))),
                                  Qt::LeftButton);
                for (const char *name : {"Image3", "Image11"}) {
                    // Hides the outer flag of the same name inside this loop; here it lists the
                    // areas of the labels that are not hidden.
                    QList<QRect> shown;
                    for (QLabel *label : child<QLabel>(name)->findChildren<QLabel *>()) {
                        if (!label->isHidden())
                            shown << label->geometry();
                    }
                    // Counted over all methods and both pictures, so that the case can tell "no
                    // overlap" from "no labels".
                    marked += int(shown.size());
                    for (int i = 0; i < shown.size(); ++i) {
                        for (int slot = 1; slot <= SlotCount; ++slot)
                            QVERIFY2(!shown[i].contains(elementSeed(MeridianSlot(slot))),
                                     qPrintable(QStringLiteral("method %1, %2: seed %3").arg(method).arg(name).arg(slot)));
                        for (int j = i + 1; j < shown.size(); ++j)
                            QVERIFY2(!shown[i].intersects(shown[j]),
                                     qPrintable(QStringLiteral("method %1, %2").arg(method).arg(name)));
                    }
                }
                if (method == 2)
                    testsupport::saveShot(m_window.get(), QStringLiteral("tele9-labels-") + QTest::currentDataTag());
            }
        });
        // The reading is put back before any check outside the lambda, since a failing one would
        // leave the pattern in the shared table.
        row = 0;
        for (reading->first(); !reading->eof(); reading->next(), ++row) {
            QVERIFY(reading->edit());
            QVERIFY(reading->setValue(value, stored[row]));
            QVERIFY(reading->post());
        }
        QVERIFY(shown);
        // At least one point label must have been shown, or the loops above compared nothing.
        QVERIFY(marked > 0);
    }

    void unreadableShowingsStayClosed_data()
    {
        // Each row breaks one condition and names a piece of the message it must bring: no
        // reading, too few points, or a file that is gone.
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no reading chosen") << 0 << "F" << QString() << "Elegir Nombre Consultante y Lectura";
        QTest::newRow("short reading") << 2 << "F" << QString()
                                       << "La lectura tiene 23 puntos y hacen falta 24: no se puede analizar.";
        QTest::newRow("missing clock") << 1 << "F" << "Imatges/5ele1.bmp" << "5ele1.bmp";
        QTest::newRow("female body") << 1 << "F" << "Imatges/Organs2.bmp" << "Organs2.bmp";
        // An empty sex needs the same picture as "F"; the row for "M" needs Organs1.bmp instead.
        QTest::newRow("no sex, female body") << 1 << "" << "Imatges/Organs2.bmp" << "Organs2.bmp";
        QTest::newRow("male body") << 1 << "M" << "Imatges/Organs1.bmp" << "Organs1.bmp";
        QTest::newRow("treatment picture") << 1 << "F" << "Imatges/5ele3.bmp" << "5ele3.bmp";
        QTest::newRow("treatment table") << 1 << "F" << "Dades/TKIR.DBF" << "TKIR";
    }

    void unreadableShowingsStayClosed()
    {
        QFETCH(int, selected);
        QFETCH(QString, sex);
        QFETCH(QString, removed);
        // Replaces the "F" set by init, and must come before the showing, which picks the body
        // picture by it.
        m_settings->setClientSex(sex);
        QFETCH(QString, message);
        if (!removed.isEmpty()) {
            // The table is closed so that it does not hold its file during the rename, and has to
            // be opened again from disk, where the "treatment table" row finds it missing.
            m_bases->tkir()->close();
            // Noted in the member, not in a local variable, so that cleanup can put the file back
            // even when a check below ends the case early.
            m_hiddenPicture = m_settings->programFolder() + "Kolvar/" + removed;
            QVERIFY(QFile::rename(m_hiddenPicture, m_hiddenPicture + ".aparte"));
        }
        bool opened = false;
        // If the window does open, this runs in its event loop, notes the fact and closes it, so
        // the case fails instead of waiting for a user.
        QTimer::singleShot(0, m_window.get(), [&] {
            opened = m_window->isVisible();
            m_window->reject();
        });
        m_window->showReading(selected);
        // If the window stayed closed, the timer is still pending. It is run here, while the local
        // flag it writes to exists.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        // Exactly one message: a refusal must tell the user why, and must not go on to complain
        // about something else.
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY2(m_messages->texts().first().contains(message), qPrintable(m_messages->texts().first()));
    }
};

// Provides a main with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestTEle9)
#include "tst_tele9.moc"
