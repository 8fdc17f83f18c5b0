/*
 * Runs the main window: a remedy view and a description view share one stack, driven by menu
 * items, clicks and the Enter key. The widgets are bound to the data sources of the shared tables,
 * so they follow the current record. The constructor builds the widgets, the first show queues
 * FormShow to open the tables, and the greeting goes ahead if that succeeded. The description view
 * is built when a symptom list is first asked for, so code that can run earlier checks DBGrid2.
 * Picks made there go to the tally, whose remedy count appears in the menu bar.
 */
#include "refs/tirna_vole/TForm2.h"

#include "platform/forms/Form.h"
#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/printing/PrintJob.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"
#include "platform/tablebinding/ReadOnlyGrid.h"
#include "refs/tirna_vole/DescriptionFilter.h"
#include "refs/tirna_vole/RemedyPrintouts.h"
#include "refs/tirna_vole/RemedyTables.h"
#include "refs/tirna_vole/TForm2Host.h"
#include "refs/tirna_vole/TextSearch.h"
#include "refs/tirna_vole/TirnaVoleSettings.h"
#include "refs/tirna_vole/TirnaVoleTables.h"
#include "platform/startup/AfterPaint.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tirnavole {

namespace {

// Rows of one line, as the old grids had, without row numbers.
QTableView *dataGrid(QWidget *parent, const char *name)
{
    QTableView *view = platform::readOnlyGrid(parent, name);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->verticalHeader()->hide();
    return view;
}

QLineEdit *namedEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Descriptions not less than the filter text show on green, olive where
// the focus is, as the practitioners know them.
class HighlightDelegate : public QStyledItemDelegate
{
public:
    // Keeps a pointer to the filter box and a reference to the tables without owning them, so both
    // must outlive the painting of the grid. The filter text is read afresh at each paint and not
    // stored here.
    HighlightDelegate(const QLineEdit *filter, const RemedyTables &tables, QObject *parent)
        : QStyledItemDelegate(parent), m_filter(filter), m_tables(tables)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (m_tables.isHighlighted(index.data().toString(), m_filter->text())) {
            const bool focused = option.state.testFlag(QStyle::State_HasFocus);
            // The colour goes down before the base class paints, so that the text is drawn on top
            // of it and not covered.
            painter->fillRect(option.rect, focused ? QColor(128, 128, 0) : QColor(204, 255, 204));
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    const QLineEdit *m_filter;
    const RemedyTables &m_tables;
};

// Puts the hourglass and the progress bar up for the life of the object.
class BusyIndicator
{
public:
    explicit BusyIndicator(QProgressBar *bar) : m_bar(bar)
    {
        // Qt keeps override cursors on a stack, so this call needs exactly one
        // restoreOverrideCursor, which the destructor makes even when the work in between is left
        // by an exception.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_bar->setValue(0);
        m_bar->show();
    }
    ~BusyIndicator()
    {
        m_bar->hide();
        m_bar->setValue(0);
        QApplication::restoreOverrideCursor();
    }
    // A copy would run the destructor a second time and take one cursor too many off the stack.
    BusyIndicator(const BusyIndicator &) = delete;
    BusyIndicator &operator=(const BusyIndicator &) = delete;

private:
    QProgressBar *m_bar;
};

} // namespace

// The tables, settings and host are held by reference and must outlive the window. The tables need
// not be open yet, but their data sources must exist, because the remedy view binds to them here.
TForm2::TForm2(RemedyTables &tables, TirnaVoleSettings &settings, TForm2Host &host, QWidget *parent)
    : QMainWindow(parent), m_tables(tables), m_settings(settings), m_host(host)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("TIRNA-VOLE"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    Panel1 = new QFrame(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    Panel1->setFixedHeight(32);
    m_bandText = heading(QString(), Panel1);
    m_bandText->setObjectName(QStringLiteral("Panel1Text"));
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    auto *band = new QHBoxLayout(Panel1);
    band->setContentsMargins(8, 2, 8, 2);
    band->addWidget(m_bandText, 1);
    band->addWidget(ProgressBar1);
    layout->addWidget(Panel1);

    m_views = new QStackedWidget(central);
    m_remedyView = buildRemedyView();
    // The description view is filled when a symptom list is first opened.
    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    m_views->addWidget(m_remedyView);
    m_views->addWidget(Panel5);
    layout->addWidget(m_views, 1);
    setCentralWidget(central);
    buildMenus();
    // Wide enough for the whole menu bar, the counter item with a three-digit count included.
    resize(1200, 700);
}

TForm2::~TForm2() = default;

QString TForm2::programFolder() const
{
    return m_settings.programFolder();
}

QString TForm2::dataFolder() const
{
    return m_settings.dataFolder();
}

QString TForm2::helpFolder() const
{
    return m_settings.helpFolder();
}

bool TForm2::showPrintDialog() const
{
    return m_settings.showPrintDialog();
}

QWidget *TForm2::buildRemedyView()
{
    auto *view = new QWidget(this);
    auto *grid = new QGridLayout(view);

    auto *left = new QVBoxLayout;
    DBGrid1 = dataGrid(view, "DBGrid1");
    m_remedyModel = new platform::TableModel(m_tables.remediesSource(), this);
    // The column starts with an empty heading, since there is no count to show before the tables
    // are open; titleRemedies fills it in later.
    m_remedyModel->setColumns({{QString::fromLatin1(Field::Name), QString()}});
    platform::linkCurrentRow(DBGrid1, m_remedyModel);
    Edit2 = namedEdit(view, "Edit2");
    left->addWidget(DBGrid1, 1);
    left->addWidget(new QLabel(QStringLiteral("Buscar elemento:"), view));
    left->addWidget(Edit2);
    grid->addLayout(left, 0, 0, 2, 1);

    auto *right = new QGridLayout;
    DBEdit1 = namedEdit(view, "DBEdit1");
    DBEdit2 = namedEdit(view, "DBEdit2");
    for (QLineEdit *edit : {DBEdit1, DBEdit2})
        edit->setReadOnly(true);
    new platform::FieldBinding(m_tables.remediesSource(), QString::fromLatin1(Field::Name), DBEdit1, this);
    new platform::FieldBinding(m_tables.remediesSource(), QString::fromLatin1(Field::Description), DBEdit2, this);
    right->addWidget(heading(QStringLiteral("NOMBRE"), view), 0, 0);
    right->addWidget(DBEdit1, 0, 1);
    right->addWidget(heading(QStringLiteral("DESCRIPCION"), view), 1, 0);
    right->addWidget(DBEdit2, 1, 1);
    static const std::array<const char *, 4> headingNames{"Label7", "Label4", "Label5", "Label6"};
    static const std::array<const char *, 4> memoNames{"DBMemo1", "DBMemo2", "DBMemo3", "DBMemo4"};
    for (size_t kind = 0; kind < m_memos.size(); ++kind) {
        m_headings[kind] = heading(QString::fromLatin1(SymptomKinds[kind].heading), view);
        m_headings[kind]->setObjectName(QString::fromLatin1(headingNames[kind]));
        m_headings[kind]->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the window watches the heading's events and
        // eventFilter turns a mouse release into headingClick.
        m_headings[kind]->installEventFilter(this);
        m_memos[kind] = new QTextEdit(view);
        m_memos[kind]->setObjectName(QString::fromLatin1(memoNames[kind]));
        m_memos[kind]->setReadOnly(true);
        m_memos[kind]->setAcceptRichText(false);
        // Each memo listens to the symptom source of its own kind, so a move to another remedy
        // refreshes all four. Kind 0 is the remedy table itself.
        auto *binding = new platform::FieldBinding(m_tables.symptomsSource(int(kind)),
                                                   QString::fromLatin1(SymptomKinds[kind].memo), m_memos[kind], this);
        binding->setReadOnly(true);
        // Fills two columns from top to bottom, below the two name rows: kinds 0 and 1 get rows 2
        // and 4 of column 0, kinds 2 and 3 the same rows of column 1. Each memo sits one row under
        // its heading, which leaves row 6 for the legend.
        const int row = 2 + int(kind % 2) * 2;
        const int column = int(kind / 2);
        right->addWidget(m_headings[kind], row, column);
        right->addWidget(m_memos[kind], row + 1, column);
    }
    auto *legend = new QLabel(QStringLiteral("(* Util) - (** Efectivo) - (*** Muy Efectivo)"), view);
    legend->setObjectName(QStringLiteral("Label8"));
    right->addWidget(legend, 6, 0, 1, 2);
    grid->addLayout(right, 0, 1);

    auto *search = new QHBoxLayout;
    Edit1 = namedEdit(view, "Edit1");
    Button4 = new QPushButton(QStringLiteral("BUSCAR"), view);
    Button4->setObjectName(QStringLiteral("Button4"));
    // The button is hidden and in no layout, yet it still carries the search: Enter in Edit1 calls
    // its click, which works on a hidden button as long as it is enabled.
    Button4->hide();
    Label1 = new QLabel(QStringLiteral("Encontrados :"), view);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(view);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMaximumHeight(110);
    auto *searchBox = new QVBoxLayout;
    searchBox->addWidget(new QLabel(QStringLiteral("Buscar texto:"), view));
    searchBox->addWidget(Edit1);
    searchBox->addWidget(Label1);
    searchBox->addStretch();
    search->addLayout(searchBox);
    search->addWidget(ListBox1, 1);
    grid->addLayout(search, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 3);

    connect(Edit2, &QLineEdit::returnPressed, this, &TForm2::Edit2KeyDown);
    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        // Button4Click hides the remedy grid first and shows it again near its end. If the search
        // breaks off in between, that second step is missed, so the grid is brought back here.
        if (!platform::Messages::guarded([this] { Button4->click(); }, this))
            DBGrid1->show();
    });
    connect(Button4, &QPushButton::clicked, this, &TForm2::Button4Click);
    connect(ListBox1, &QListWidget::itemClicked, this, &TForm2::ListBox1Click);
    return view;
}

// Fills Panel5 and must run just once, since a second run would add another set of widgets.
// openDescriptions sees to that by testing DBGrid2, which is set here.
void TForm2::buildDescriptionView()
{
    QWidget *view = Panel5;
    auto *layout = new QVBoxLayout(view);
    Label10 = new QLabel(view);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setWordWrap(true);
    Label10->setAutoFillBackground(true);
    Label10->setMinimumHeight(48);
    QFont big = Label10->font();
    big.setPointSize(14);
    big.setBold(true);
    Label10->setFont(big);
    layout->addWidget(Label10);

    auto *grids = new QHBoxLayout;
    DBGrid2 = dataGrid(view, "DBGrid2");
    m_descriptionModel = new platform::TableModel(m_tables.descriptionsSource(), this);
    m_descriptionModel->setColumns({{QString::fromLatin1(Field::Text), QString()}});
    platform::linkCurrentRow(DBGrid2, m_descriptionModel);
    DBGrid3 = dataGrid(view, "DBGrid3");
    m_tallyModel = new platform::TableModel(m_tables.tallySource(), this);
    m_tallyModel->setColumns({{QString::fromLatin1(Field::Count), QStringLiteral("Suman")},
                              {QString::fromLatin1(Field::Remedy), QString::fromLatin1(Field::Remedy)}});
    platform::linkCurrentRow(DBGrid3, m_tallyModel);
    DBGrid3->setColumnWidth(0, 60);
    grids->addWidget(DBGrid2, 3);
    grids->addWidget(DBGrid3, 1);
    layout->addLayout(grids, 1);
    // The window sees the grid's key releases this way and can show or tally the current
    // description without a subclass of the view.
    DBGrid2->installEventFilter(this);
    DBGrid2->viewport()->installEventFilter(this);

    auto *bar = new QHBoxLayout;
    DBNavigator = new QWidget(view);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));
    auto *navigator = new QHBoxLayout(DBNavigator);
    navigator->setContentsMargins(0, 0, 0, 0);
    m_navFirst = new QToolButton(DBNavigator);
    m_navFirst->setObjectName(QStringLiteral("nbFirst"));
    m_navFirst->setArrowType(Qt::LeftArrow);
    m_navFirst->setToolTip(QStringLiteral("Primero"));
    m_navLast = new QToolButton(DBNavigator);
    m_navLast->setObjectName(QStringLiteral("nbLast"));
    m_navLast->setArrowType(Qt::RightArrow);
    m_navLast->setToolTip(QStringLiteral("Último"));
    navigator->addWidget(m_navFirst);
    navigator->addWidget(m_navLast);
    Edit3 = namedEdit(view, "Edit3");
    Button7 = new QPushButton(QStringLiteral("Buscar"), view);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button7->hide();
    Button9 = new QPushButton(QStringLiteral("Restablecer index"), view);
    Button9->setObjectName(QStringLiteral("Button9"));
    Button8 = new QPushButton(QStringLiteral("Ocultar"), view);
    Button8->setObjectName(QStringLiteral("Button8"));
    bar->addWidget(DBNavigator);
    bar->addWidget(Edit3, 1);
    bar->addWidget(Button9);
    bar->addWidget(Button8);
    layout->addLayout(bar);
    // A view does not take ownership of its delegate, so the grid is also passed as the parent and
    // deletes it. Edit3 has to exist before this line, because the delegate keeps the pointer.
    DBGrid2->setItemDelegate(new HighlightDelegate(Edit3, m_tables, DBGrid2));

    connect(DBGrid2, &QTableView::doubleClicked, this, &TForm2::DBGrid2DblClick);
    connect(m_navFirst, &QToolButton::clicked, this, [this] { DBNavigatorClick(false); });
    connect(m_navLast, &QToolButton::clicked, this, [this] { DBNavigatorClick(true); });
    // Enter passes through the hidden Button7, so the filter is applied on Enter and not at each
    // letter typed.
    connect(Edit3, &QLineEdit::returnPressed, Button7, &QPushButton::click);
    // The highlight depends on the text in Edit3, which the grid knows nothing about. Without this
    // repaint the old colours would stay while the user types. The overload without arguments is
    // picked because update has several.
    connect(Edit3, &QLineEdit::textChanged, DBGrid2->viewport(), qOverload<>(&QWidget::update));
    connect(Button7, &QPushButton::clicked, this, &TForm2::Button7Click);
    connect(Button9, &QPushButton::clicked, this, &TForm2::Button9Click);
    connect(Button8, &QPushButton::clicked, this, &TForm2::Button8Click);
}

void TForm2::buildMenus()
{
    // With a null menu the item goes straight onto the menu bar and acts as a button there;
    // otherwise it joins the given menu.
    auto add = [this](QMenu *menu, const QString &caption, const char *name) {
        QAction *action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    static const std::array<const char *, 4> itemNames{"Sintomasmentales1", "Sintomasgenerales1", "Deseos1",
                                                       "Sintomasparticulares1"};
    static const std::array<const char *, 4> captions{"Sintomas mentales", "Sintomas generales", "Deseos",
                                                      "Sintomas particulares"};
    // The lambda takes kind by value. A reference would point to a loop variable that is gone by
    // the time an item is triggered.
    for (int kind = 0; kind < 4; ++kind)
        connect(add(nullptr, QString::fromLatin1(captions[size_t(kind)]), itemNames[size_t(kind)]), &QAction::triggered,
                this, [this, kind] { openDescriptions(kind); });
    // This action is kept in a member because its caption changes with the tally.
    Contador01 = add(nullptr, Tally::counterCaption(0), "Contador01");
    connect(Contador01, &QAction::triggered, this, &TForm2::Contador01Click);
    connect(add(nullptr, QStringLiteral("Compactar tablas"), "Compactartablas1"), &QAction::triggered, this,
            &TForm2::Compactartablas1Click);

    QMenu *print = menuBar()->addMenu(QStringLiteral("Imprimir"));
    print->setObjectName(QStringLiteral("Imprimir1"));
    connect(add(print, QStringLiteral("Listado Elementos homeopáticos"), "ListadoElementoshomeopaticos1"),
            &QAction::triggered, this, &TForm2::ListadoElementoshomeopaticos1Click);
    connect(add(print, QStringLiteral("Listado Elementos homeopáticos 2"), "ListadoElementoshomeopticos21"),
            &QAction::triggered, this, &TForm2::ListadoElementoshomeopticos21Click);
    connect(add(print, QStringLiteral("Ficha Elemento"), "FichaElemento1"), &QAction::triggered, this,
            &TForm2::FichaElemento1Click);
    print->addSeparator();
    Impresora1 = add(print, QStringLiteral("Impresora"), "Impresora1");
    Impresora1->setCheckable(true);
    connect(Impresora1, &QAction::triggered, this, &TForm2::Impresora1Click);

    QMenu *help = menuBar()->addMenu(QStringLiteral("Ayuda"));
    help->setObjectName(QStringLiteral("Ayuda1"));
    connect(add(help, QStringLiteral("Software TIRNA-VOLE"), "TIRNAVOLE1"), &QAction::triggered, this,
            [this] { openDocument(helpFolder() + QStringLiteral("Homeopatia-1.htm")); });
    connect(add(help, QStringLiteral("Introducción Homeopatia"), "IntroduccinHomeopatia1"), &QAction::triggered,
            this, [this] { openDocument(helpFolder() + QStringLiteral("Homeopatia-0.htm")); });
    connect(add(nullptr, QStringLiteral("Acerca de..."), "Acercade1"), &QAction::triggered, this,
            [this] { m_host.showAbout(); });
    connect(add(nullptr, QStringLiteral("Salir"), "Salir1"), &QAction::triggered, this, &TForm2::Salir1Click);
}

void TForm2::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The start-up runs from the event loop, once every window exists; a
    // refused agreement can then end that loop. The agreement and the splash
    // come over the window once it is on the screen.
    if (!m_shownOnce && platform::isProgramShowing(event)) {
        m_shownOnce = true;
        QMetaObject::invokeMethod(this, &TForm2::FormShow, Qt::QueuedConnection);
        platform::afterNextPaint(this, [this] { greet(); });
    }
}

// Opens the tables and then loads the settings into the printer item. On failure it reports the
// error and returns with m_opened not set, which makes greet do nothing.
void TForm2::FormShow()
{
    m_bandText->clear();
    m_views->setCurrentWidget(m_remedyView);
    // The first remedy's texts are laid out once, beside the scroll bar
    // most of them need, not again when it appears; a text that needs none
    // gives its room back after.
    for (QTextEdit *memo : m_memos)
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const shared::RecordResult opened = m_tables.open(dataFolder());
    for (QTextEdit *memo : m_memos)
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (!opened) {
        platform::Messages::error(opened.error, this);
        return;
    }
    m_settings.load();
    Impresora1->setChecked(m_settings.showPrintDialog());
    m_opened = true;
}

// Asks for the agreement before showing the about box. Without open tables, or when the agreement
// is refused, neither the box nor the counted heading appears.
void TForm2::greet()
{
    if (!m_opened || !m_host.askAgreement())
        return;
    m_host.showAbout();
    titleRemedies(QStringLiteral(" - ELEMENTOS"));
}

void TForm2::closeEvent(QCloseEvent *event)
{
    // Nothing in this handler refuses the close, so the tables can be released before the event is
    // passed on.
    m_tables.close();
    QMainWindow::closeEvent(event);
}

// Serves two kinds of watched widget. A click on a heading is consumed by returning true, while
// key releases in the description grid are acted on and still passed to the base class.
bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    for (size_t kind = 0; kind < m_headings.size(); ++kind) {
        if (watched == m_headings[kind] && event->type() == QEvent::MouseButtonRelease) {
            headingClick(int(kind));
            return true;
        }
    }
    // Releases are used because the grid moves its row on the press, so by now the current
    // description is the new one. Auto-repeated releases are skipped: holding Enter down for a
    // while tallies the description once and not many times.
    if (watched == DBGrid2 && event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            tallyCurrentDescription(false);
        else
            showDescription(Qt::yellow);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Replaces the whole column list with the same field under a new heading. With 350 remedies and
// the word " - ELEMENTOS" the heading reads "350 - ELEMENTOS". The count is taken at the call, so
// it has to be called again after a change.
void TForm2::titleRemedies(const QString &word)
{
    m_remedyModel->setColumns(
        {{QString::fromLatin1(Field::Name), QString::number(m_tables.remedyCount()) + word}});
}

// Called after opening, filtering, resetting and packing, because the heading carries a count that
// does not update by itself.
void TForm2::titleDescriptions()
{
    m_descriptionModel->setColumns({{QString::fromLatin1(Field::Text),
                                     DescriptionFilter::title(m_tables.descriptionCount())}});
}

void TForm2::showMessages(const QStringList &messages)
{
    for (const QString &message : messages)
        platform::Messages::message(message, this);
}

// The heading changes before the search runs, so it names the list as homeopathic names even when
// the search then reports a failure.
void TForm2::Edit2KeyDown()
{
    titleRemedies(QStringLiteral(" -NOMBRES HOMEOPATICOS"));
    if (!m_tables.findNearestRemedy(Edit2->text()))
        platform::Messages::failure(this);
}

void TForm2::Button4Click()
{
    DBGrid1->hide();
    ListBox1->clear();
    // The callback below runs for hits. With no hit it never sets the count, and the closing
    // message would report the number from the previous search if this were not reset.
    FoundCount = 0;
    Label1->setText(QStringLiteral("ENCONTRADOS"));
    // The callback gets the name and the running count, so the list and the label grow while the
    // search is under way.
    searchRemedies(m_tables, Edit1->text(), [this](const QString &name, int count) {
        ListBox1->addItem(name);
        QApplication::beep();
        FoundCount = count;
        Label1->setText(QStringLiteral("ENCONTRADOS: %1").arg(count));
    });
    DBGrid1->show();
    platform::Messages::message(searchEndMessage(FoundCount), this);
}

// Reads the lines from the document's layout and not from the stored text, so the result depends
// on the memo's current width: a narrower window gives more and shorter lines.
QStringList TForm2::memoLines(int kind) const
{
    // The lines as the memo shows them, wrapped at its width.
    QTextDocument *document = m_memos[size_t(kind)]->document();
    document->documentLayout()->documentSize(); // lays the whole text out
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        // A block without laid-out lines would contribute nothing in the loop below, so its text
        // is taken whole as one line.
        if (!layout || layout->lineCount() == 0) {
            lines << block.text();
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // The start is counted from the beginning of the block, not of the document. A line
            // with start 9 and length 6 is characters 9 to 14 of this block.
            lines << block.text().mid(line.textStart(), line.textLength());
        }
    }
    // An empty document still has one empty block, which gives one empty line. It is dropped so
    // that callers get an empty list for a memo with no text.
    if (lines.size() == 1 && lines.first().isEmpty())
        lines.clear();
    return lines;
}

void TForm2::ListBox1Click()
{
    const QListWidgetItem *item = ListBox1->currentItem();
    // The move to the remedy has to come first: the memos follow the current record, and memoLines
    // reads what they hold. In the other order the messages would quote the previous remedy. With
    // no item, or a name that is not found, nothing is shown.
    if (!item || !m_tables.findRemedy(item->text()))
        return;
    // The text is taken from Edit1 at the click, so it may differ from the one that filled the
    // list.
    showMessages(foundListMessages({memoLines(0), memoLines(1), memoLines(2), memoLines(3)}, Edit1->text()));
}

void TForm2::headingClick(int kind)
{
    showMessages(headingMessages(memoLines(kind), Edit1->text()));
}

// Builds the view on first use, then swaps in the description table of the given kind. The view
// comes up and its heading is counted even when opening fails, so the error message appears over
// the description view.
void TForm2::openDescriptions(int kind)
{
    if (!DBGrid2)
        buildDescriptionView();
    m_bandText->setText(QString::fromLatin1(SymptomKinds[size_t(kind)].bandText));
    const shared::RecordResult opened = m_tables.openDescriptions(kind);
    m_views->setCurrentWidget(Panel5);
    titleDescriptions();
    if (!opened)
        platform::Messages::error(opened.error, this);
}

void TForm2::Button7Click()
{
    if (const shared::RecordResult filtered = m_tables.filterDescriptions(Edit3->text()); !filtered)
        platform::Messages::error(filtered.error, this);
    // The count is refreshed after a failure too, so the heading reflects whatever the table holds
    // then.
    titleDescriptions();
}

void TForm2::Button9Click()
{
    Edit3->clear();
    m_tables.showAllDescriptions();
    titleDescriptions();
}

// Copies the current description into the large label. The background tells what happened to it:
// yellow for one merely looked at, green for one being tallied.
void TForm2::showDescription(const QColor &background)
{
    Label10->setText(m_tables.descriptionText());
    QPalette palette = Label10->palette();
    palette.setColor(QPalette::Window, background);
    Label10->setPalette(palette);
}

// Enter and a double click both add the description's remedy to the tally. The double click also
// updates the counter and reorders the tally by count; after Enter both wait, and Button8Click
// brings the counter up to date.
void TForm2::tallyCurrentDescription(bool byDoubleClick)
{
    if (!m_tables.hasDescription())
        return;
    showDescription(Qt::green);
    Tally &tally = m_tables.picks();
    if (const shared::RecordResult picked = tally.pick(m_tables.descriptionRemedy()); !picked) {
        platform::Messages::error(picked.error, this);
        return;
    }
    if (!byDoubleClick)
        return;
    Contador01->setText(Tally::counterCaption(tally.remedies()));
    if (const shared::RecordResult ordered = tally.orderByCount(); !ordered)
        platform::Messages::error(ordered.error, this);
}

void TForm2::DBGrid2DblClick()
{
    tallyCurrentDescription(true);
}

void TForm2::DBNavigatorClick(bool last)
{
    m_tables.moveToDescription(last);
    int number = 0;
    // Besides moving the description, a navigator click writes to the current remedy: its COD
    // becomes its physical record number. For a remedy in record 57 the window title turns into
    // "57". A number of 0 means there was no remedy, and the title stays.
    if (const shared::RecordResult numbered = m_tables.numberCurrentRemedy(&number); !numbered)
        platform::Messages::error(numbered.error, this);
    else if (number != 0)
        setWindowTitle(QString::number(number));
}

void TForm2::Button8Click()
{
    m_bandText->clear();
    // Picks made with Enter have not touched the counter, so it is refreshed on the way back to
    // the remedy view.
    Contador01->setText(Tally::counterCaption(m_tables.picks().remedies()));
    m_views->setCurrentWidget(m_remedyView);
}

void TForm2::Contador01Click()
{
    if (const shared::RecordResult cleared = m_tables.picks().clear(); !cleared)
        platform::Messages::error(cleared.error, this);
    Contador01->setText(Tally::counterCaption(0));
}

void TForm2::Compactartablas1Click()
{
    shared::RecordResult packed = shared::RecordResult::done();
    {
        // The inner block ends the indicator's life before any message comes up. Otherwise the
        // hourglass and the bar would remain while the user reads it.
        const BusyIndicator busy(ProgressBar1);
        packed = m_tables.packAll([this](int index, int count) {
            ProgressBar1->setMaximum(count);
            // The step runs before each table with a position from 0, so one is added: with 12
            // tables the bar goes from 1 to 12 and is full while the last is still being packed.
            ProgressBar1->setValue(index + 1);
        });
    }
    titleRemedies(QStringLiteral(" - ELEMENTOS"));
    // Edit3 and the description model do not exist until the description view has been built, and
    // packing can be chosen before that.
    if (DBGrid2) {
        Edit3->clear();
        titleDescriptions();
    }
    if (packed)
        platform::Messages::message(QStringLiteral("Pack correcto!!"), this);
    else
        platform::Messages::error(packed.error, this);
}

void TForm2::printPages(const QString &documentName, const QList<PrintPage> &pages)
{
    platform::PrintJob job(documentName);
    if (!job.begin(m_settings.showPrintDialog(), this)) {
        platform::showPrintResult(job.result(), this); // nothing for a cancelled dialog
        return;
    }
    // The painter and page size are used only once begin has succeeded. paintPages gets the page
    // break as a callback, so it needs to know nothing of the print job.
    paintPages(job.painter(), job.pageSize(), pages, [&job] { job.newPage(); });
    platform::showPrintResult(job.finish(), this);
}

void TForm2::ListadoElementoshomeopaticos1Click()
{
    // Collecting the rows walks through the remedy table and leaves the last remedy as the current
    // one, so the views stand on it after the listing.
    printPages(QStringLiteral("Listado Tirna-Vole"), remedyListPages(m_tables.remedyListRows()));
}

void TForm2::FichaElemento1Click()
{
    if (!m_tables.hasRemedy())
        return;
    QList<CardSection> sections;
    // The card takes its lines from the memos, so it breaks them where the screen does. Printing
    // after the window has been resized can give different line breaks.
    for (int kind = 0; kind < 4; ++kind)
        sections << CardSection{QString::fromLatin1(SymptomKinds[size_t(kind)].heading), memoLines(kind)};
    printPages(QStringLiteral("Ficha ") + m_tables.remedyName(), remedyCardPages(m_tables.remedyLine(), sections));
}

void TForm2::Impresora1Click()
{
    const bool show = !m_settings.showPrintDialog();
    // Qt has already flipped the tick of a checkable item when this runs. Setting it from the
    // stored value keeps the two in step: if the dialog was on, show is false and the tick goes.
    Impresora1->setChecked(show);
    if (!m_settings.storeShowPrintDialog(show))
        platform::Messages::error(m_settings.errorString(), this);
}

void TForm2::ListadoElementoshomeopticos21Click()
{
    openDocument(helpFolder() + QStringLiteral("LISTADO DE ELEMENTOS DE HOMEOPATIA.pdf"));
}

void TForm2::openDocument(const QString &path)
{
    const QString error = platform::Launcher::openFile(path);
    // An empty string from the launcher means that the document was opened.
    if (!error.isEmpty())
        platform::Messages::error(error, this);
}

void TForm2::Salir1Click()
{
    // Goes through closeEvent, so leaving by the menu closes the tables just as the window's own
    // close button does.
    close();
}

} // namespace tirnavole
