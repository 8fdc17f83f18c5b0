#pragma once

#include "nivo/PointSets.h"
#include "nivo/SelectionContext.h"
#include "nivo/SelectionTables.h"

#include <QTabWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTableView;

namespace platform {
class TableModel;
}

namespace nivo {

class EarMarkerMap;
class RadioGroup;
class TBases;

// Where the reading window and the atlas differ in their selection pages.
struct PointSelectionConfig
{
    // Choices fill the reading list and record a SelectionContext; a double
    // click, Enter and the point-group titles add to the list.
    bool readingList = true;
    // A page change cancels the catalogue's narrowing.
    bool pageChangeCancelsRange = true;
    QString diseaseIndexItem = QStringLiteral("Enfermedad");
    QString groupIndexItem = QStringLiteral("Grupo");
    QString diseaseColumnTitle = QStringLiteral("ENF");
    // The atlas's narrow notebook keeps the old forms' small type on its
    // tabs, so all five stand whole beside the window's count.
    bool compactTabs = false;

    static PointSelectionConfig readingWindow() { return {}; }
    static PointSelectionConfig atlas();
};

// The selection notebook `TabbedNotebook2`: the pages "Puntos",
// "Enfermedades", "Zonas", "Sistemas" and "Tipos" on the catalogue and the
// diseases of the data module. Every choice hides the map's markers, shows
// the chosen points, writes the title strips and, in the reading window,
// fills the reading list (`ListBox3`, owned by the window).
class PointSelection : public QTabWidget
{
    Q_OBJECT
public:
    enum Page { PointsPage, DiseasesPage, ZonesPage, SystemsPage, TypesPage };

    PointSelection(TBases &bases, EarMarkerMap &map, const PointSelectionConfig &config,
                   QWidget *parent = nullptr);

    // The reading window's list of codes to read; none in the atlas.
    void setReadingList(QListWidget *list) { m_readingList = list; }
    QListWidget *readingList() const { return m_readingList; }
    SelectionContext selectionContext() const { return m_context; }
    void clearSelectionContext() { m_context = {}; }

    // Which ears showing a point draws on (the atlas's reading overlay
    // draws one ear per reading row); both by default.
    void setMarkedEars(bool right, bool left);

    // A page chosen without the page-change handling (the stored page at
    // showing); an index out of range leaves the page.
    void setPageQuietly(int page);

    // Catalogue rows in view, as the count panel shows them.
    int catalogueCount() const;
    int diseaseCount() const;
    // At the reading window's showing: the catalogue in code order from its
    // first point, its count shown, and the diseases by name from the first.
    RecordResult showFromStart();

    // The pages' handlers, also called by the windows.
    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void DBGrid1KeyUp(int key);
    void RadioButton1Click();
    void RadioButton2Click();
    void DBGrid2CellClick();
    void Button4Click();
    void Label1Click();
    void Label4Click();
    // "Indice" of the disease page; setDiseaseIndex() runs the handler only
    // when the item changes.
    void RadioGroup6Click(int item);
    void setDiseaseIndex(int item);
    void ListBox14Click(int row);
    void ListBox4Click(int row);
    void RadioGroup4Click(int item);
    // ListBox5Click to ListBox8Click: `system` 1..4 is the item of
    // RadioGroup4 whose sub-list was clicked.
    void subSystemClick(int system, int row);
    void RadioGroup5Click(int item);
    void TabbedNotebook2Click(int page);

    // Empties the sub-list heading of "Sistemas" (`Label9`) at showing; the
    // atlas also hides the sub-list of "Trastornos funcionales" then.
    enum class FunctionalList { Keep, Hide };
    void clearSystemHeading(FunctionalList functional = FunctionalList::Keep);

signals:
    // The count panel `Panel4` of the window; empty clears it.
    void countChanged(const QString &text);

private:
    void buildPointsPage();
    void buildDiseasesPage();
    void buildZonesPage();
    void buildSystemsPage();
    void buildTypesPage();

    // Title strips := "PUNTO: " + the current point's name; hide all; show it.
    void showCurrentPoint();
    void showCode(const QString &code);
    // A zone, system or type chosen: hide all, `names` and the reading list
    // emptied, `context` recorded, then every point of the range shown and
    // listed.
    void chooseRange(const SelectionContext &context, const char *indexTag, const QString &key,
                     QListWidget *names);
    void setReadingCodes(const QStringList &codes, bool append);
    void setContext(const SelectionContext &context);
    void showCount(int rows);
    // A failed table operation's message; nothing when it was done.
    void showError(const RecordResult &result);
    bool eventFilter(QObject *watched, QEvent *event) override;

    TBases &m_bases;
    SelectionTables m_tables;
    EarMarkerMap &m_map;
    PointSelectionConfig m_config;
    QListWidget *m_readingList = nullptr;
    SelectionContext m_context;
    bool m_markRight = true;
    bool m_markLeft = true;
    DiseasePoints m_diseasePoints;

    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QTableView *DBGrid1 = nullptr;
    platform::TableModel *m_pointsModel = nullptr;
    QLineEdit *DBEdit1 = nullptr;
    QPlainTextEdit *DBMemo2 = nullptr;

    RadioGroup *RadioGroup6 = nullptr;
    QTableView *DBGrid2 = nullptr;
    platform::TableModel *m_diseasesModel = nullptr;
    QLabel *Label13 = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QListWidget *ListBox14 = nullptr;
    QListWidget *ListBox15 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label5 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QListWidget *ListBox12 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label14 = nullptr;
    QListWidget *ListBox2 = nullptr;
    QListWidget *ListBox13 = nullptr;

    QListWidget *ListBox4 = nullptr;
    QListWidget *ListBox9 = nullptr;

    RadioGroup *RadioGroup4 = nullptr;
    QLabel *Label9 = nullptr;
    QListWidget *m_subLists[4] = {}; // ListBox5 to ListBox8
    QListWidget *ListBox10 = nullptr;

    RadioGroup *RadioGroup5 = nullptr;
    QListWidget *ListBox11 = nullptr;
};

} // namespace nivo
