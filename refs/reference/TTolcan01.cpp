/*
 * Runs a modal window that browses elixirs by a group of radio choices, with a read-only detail
 * panel and a photo. ElixirBrowser holds the tables, the filter and the photo path; this code
 * wraps its tables in data sources and models, and sends user actions back to it. FormShow() opens
 * the browser and checks the first choice, and each checked choice sets the filter, swaps the
 * visible grids and rewrites their count titles. Clicks and key releases in a grid end in the same
 * handler, and done() closes the browser before the dialog ends.
 */
#include "refs/reference/TTolcan01.h"

#include "refs/reference/ElixirBrowser.h"
#include "refs/reference/PetaluxTables.h"
#include "refs/reference/ReferenceHost.h"
#include "refs/reference/WindowParts.h"

#include "shared/PictureBox.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace petalux {

namespace {

// Indexed by TTolcan01::Item, so the order must follow that enum: entry 4 is the caption of Kit4
// and entry 6 that of FloresDeBach. A new item needs a caption at the same position, or the loop
// in the constructor reads the wrong text or runs past the end.
const char *const kItemCaptions[] = {"Todos", "Kit 1", "Kit 2", "Kit 3", "Kit 4 (Elixires combinados)",
                                     "Esencias Maestras", "Flores de Bach"};

} // namespace

TTolcan01::TTolcan01(ReferenceHost &host, QWidget *parent)
    : Form(parent)
    , m_host(host)
    , m_browser(new ElixirBrowser(this))
{
    setObjectName(QStringLiteral("Tolcan01"));
    setWindowTitle(QStringLiteral("ELXIRES TOLCANAS"));
    setModal(true);

    // Three sources over the browser's tables, each with a one-column model below. The two flower
    // models start with an empty title because their headings carry counts, which are set after
    // the browser has opened.
    m_elixirSource = new platform::DataSource(m_browser->elixirs(), this);
    m_byFlowerSource = new platform::DataSource(m_browser->byFlower(), this);
    m_flowerSource = new platform::DataSource(m_browser->flowers(), this);
    auto model = [this](platform::DataSource *source, const char *field, const QString &title) {
        auto *created = new platform::TableModel(source, this);
        created->setColumns({{QString::fromLatin1(field), title}});
        return created;
    };
    m_elixirModel = model(m_elixirSource, ElixirField::Name, QStringLiteral("ELIXIR"));
    m_flowerModel = model(m_flowerSource, ElixirField::BachFlower, QString());
    m_byFlowerModel = model(m_byFlowerSource, ElixirField::Name, QString());

    auto *choices = new QGroupBox(this);
    choices->setObjectName(QStringLiteral("RadioGroup1"));
    auto *choiceLayout = new QVBoxLayout(choices);
    RadioGroup1 = new QButtonGroup(this);
    for (int item = Todos; item <= FloresDeBach; ++item) {
        auto *button = new QRadioButton(QString::fromLatin1(kItemCaptions[item]), choices);
        button->setObjectName(QStringLiteral("RadioGroup1_%1").arg(item));
        // The button id is the Item value itself, so idToggled delivers a number that
        // RadioGroup1Click() can cast straight to a filter.
        RadioGroup1->addButton(button, item);
        choiceLayout->addWidget(button);
    }
    // A change of choice toggles two buttons, the old one off and the new one on. Without the test
    // the filter would also run for the choice being left.
    connect(RadioGroup1, &QButtonGroup::idToggled, this, [this](int item, bool checked) {
        if (checked)
            RadioGroup1Click(item);
    });

    const struct
    {
        // Address of the member pointer, so that the loop can fill DBGrid1, DBGrid3 and DBGrid2 as
        // it creates the grids.
        QTableView **grid;
        const char *name;
        platform::TableModel *model;
        void (TTolcan01::*handler)();
    } grids[] = {
        {&DBGrid1, "DBGrid1", m_elixirModel, &TTolcan01::DBGrid1CellClick},
        {&DBGrid3, "DBGrid3", m_flowerModel, &TTolcan01::DBGrid3CellClick},
        {&DBGrid2, "DBGrid2", m_byFlowerModel, &TTolcan01::DBGrid2CellClick},
    };
    for (const auto &item : grids) {
        QTableView *grid = browseGrid(this, item.name);
        grid->horizontalHeader()->setStretchLastSection(true);
        platform::linkCurrentRow(grid, item.model);
        grid->installEventFilter(this);
        connect(grid, &QTableView::clicked, this, item.handler);
        connect(grid, &QTableView::doubleClicked, this, item.handler);
        *item.grid = grid;
    }
    // Matches the state of every choice except FloresDeBach, so the window starts with the elixir
    // grid alone.
    DBGrid3->hide();
    DBGrid2->hide();

    auto *left = new QVBoxLayout;
    left->addWidget(choices);
    left->addWidget(DBGrid1, 1);
    left->addWidget(DBGrid3, 1);
    left->addWidget(DBGrid2, 1);

    auto *layout = new QHBoxLayout(this);
    // Must follow the creation of the layout, because createMenu() hands its menu bar to layout(),
    // which is null until then.
    createMenu();
    layout->addLayout(left, 2);
    layout->addWidget(createDetail(), 3);
    resize(900, 640);
}

void TTolcan01::createMenu()
{
    auto *menuBar = new QMenuBar(this);
    QMenu *help = menuBar->addMenu(QStringLiteral("Ayuda"));
    help->setObjectName(QStringLiteral("Ayuda1"));
    QAction *page = help->addAction(QStringLiteral("Elixires Tolcanas"));
    page->setObjectName(QStringLiteral("ElixiresTolcanas1"));
    // The help path is put together on each click, not here, because the browser gets its program
    // folder only in FormShow().
    connect(page, &QAction::triggered, this, [this] {
        openHelpPage(platform::joinPath(m_browser->folders().help, QString::fromLatin1(ElixirTable::HelpPage)), this);
    });
    aCE1 = menuBar->addAction(QStringLiteral("Acerca de..."));
    aCE1->setObjectName(QStringLiteral("aCE1"));
    aCE1->setVisible(m_host.hasElixirAbout());
    connect(aCE1, &QAction::triggered, this, [this] { m_host.showElixirAbout(); });
    QAction *quit = menuBar->addAction(QStringLiteral("Salir"));
    quit->setObjectName(QStringLiteral("Salir1"));
    connect(quit, &QAction::triggered, this, &QDialog::reject);
    layout()->setMenuBar(menuBar);
}

QWidget *TTolcan01::createDetail()
{
    auto *detail = new QWidget(this);
    auto *grid = new QGridLayout(detail);
    Image1 = new shared::PictureBox(shared::PictureBox::Fit{true, true}, detail);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(260, 200);
    connect(Image1, &shared::PictureBox::clicked, this, &TTolcan01::Image1Click);

    // Binds a control to the current record of the elixir source and makes it read-only. The field
    // name doubles as the object name, so a field can be bound only once if names are to stay
    // unique.
    auto bound = [this, detail](const char *field, QWidget *control) {
        control->setObjectName(QString::fromLatin1(field));
        (new platform::FieldBinding(m_elixirSource, QString::fromLatin1(field), control, control))->setReadOnly(true);
        return control;
    };
    auto line = [&bound, detail](const char *field) { return bound(field, new QLineEdit(detail)); };
    auto memo = [&bound, detail](const char *field) { return bound(field, new QPlainTextEdit(detail)); };

    auto *elixirRow = new QHBoxLayout;
    elixirRow->addWidget(new QLabel(QStringLiteral("ELIXIR"), detail));
    elixirRow->addWidget(line(ElixirField::Number));
    elixirRow->addWidget(line(ElixirField::Kit));
    elixirRow->addWidget(line(ElixirField::Master));
    grid->addWidget(Image1, 0, 0, 1, 2);
    grid->addLayout(elixirRow, 1, 0, 1, 2);
    const struct
    {
        const char *field;
        const char *label;
    } lines[] = {
        {ElixirField::Name, "NOMBRE"},
        {ElixirField::Latin, "LATIN"},
        {ElixirField::Key, "CLAVE"},
        {ElixirField::BachFlower, "CORRESPONDENCIA CON FLORES DE BACH"},
    };
    // Rows 0 and 1 hold the photo and the number line. The four label and box pairs take rows 2 to
    // 9, the INDICACIONES label row 10, and the two memos share row 11, which gets the spare
    // height.
    int row = 2;
    for (const auto &item : lines) {
        grid->addWidget(new QLabel(QString::fromLatin1(item.label), detail), row++, 0, 1, 2);
        grid->addWidget(line(item.field), row++, 0, 1, 2);
    }
    grid->addWidget(new QLabel(QStringLiteral("INDICACIONES"), detail), row++, 0, 1, 2);
    grid->addWidget(memo(ElixirField::Indication), row, 0);
    grid->addWidget(memo(ElixirField::Indication2), row, 1);
    grid->setRowStretch(row, 1);
    return detail;
}

QImage TTolcan01::photo() const
{
    return Image1->picture();
}

QString TTolcan01::currentPhoto() const
{
    return m_browser->currentPhoto();
}

// Changes the heading through a copy of the column list, so the field binding of the column is
// kept. The model needs at least one column, which the constructor gives it.
void TTolcan01::setTitle(platform::TableModel *model, const QString &title)
{
    QList<platform::TableModel::Column> columns = model->columns();
    columns.first().title = title;
    model->setColumns(columns);
}

// The word brings its own leading space: 12 and " ELIXIRES" give "12 ELIXIRES".
QString TTolcan01::countTitle(int count, const QString &word) const
{
    return QString::number(count) + word;
}

void TTolcan01::FormShow()
{
    m_browser->setProgramFolder(m_host.programFolder());
    // After a failed open no choice is selected here, so no filter or count is asked of the
    // browser.
    if (const shared::RecordResult opened = m_browser->open(); !opened) {
        showFailure(opened, this);
        return;
    }
    // Checking the button runs RadioGroup1Click() at once, which writes its own elixir title. The
    // titles below must therefore come afterwards to remain.
    selectItem(Todos);
    setTitle(m_elixirModel, countTitle(m_browser->elixirCount(), QStringLiteral(" ELIXIRES")));
    setTitle(m_flowerModel, countTitle(m_browser->flowerCount(), QStringLiteral(" FLORES DE BACH")));
}

void TTolcan01::selectItem(Item item)
{
    RadioGroup1->button(item)->setChecked(true);
}

void TTolcan01::showCurrentPhoto()
{
    showPhoto(Image1, m_browser->photoPath(), this);
}

// The cast relies on Item and ElixirFilter numbering the choices alike. The Bach flower choice
// shows the flower grid with its elixirs below and returns early, leaving the photo empty until an
// elixir is picked; the others share DBGrid1 and differ in what filterLook() returns.
void TTolcan01::RadioGroup1Click(int item)
{
    const auto filter = ElixirFilter(item);
    const bool flowers = filter == ElixirFilter::BachFlowers;
    DBGrid1->setVisible(!flowers);
    DBGrid3->setVisible(flowers);
    DBGrid2->setVisible(flowers);
    // Clears the photo of the previous choice, since not every choice loads a new one.
    Image1->clear();
    showFailure(m_browser->setFilter(filter), this);
    if (flowers) {
        setTitle(m_byFlowerModel, countTitle(m_browser->byFlowerCount(), QStringLiteral(" ELIXIRES")));
        DBGrid3->setFocus();
        return;
    }
    const FilterLook look = filterLook(filter);
    setTitle(m_elixirModel, countTitle(m_browser->elixirCount(), QString::fromLatin1(look.titleWord)));
    if (look.photoOfFirst)
        showCurrentPhoto();
    DBGrid1->setFocus();
}

void TTolcan01::DBGrid1CellClick()
{
    showCurrentPhoto();
}

void TTolcan01::DBGrid3CellClick()
{
    // The elixirs of the flower must be chosen before they are counted, or the title would show
    // the number for the previous flower.
    showFailure(m_browser->chooseFlower(), this);
    setTitle(m_byFlowerModel, countTitle(m_browser->byFlowerCount(), QStringLiteral(" ELIXIRES")));
}

void TTolcan01::DBGrid2CellClick()
{
    // Comes first because showCurrentPhoto() takes its path from the browser, not from the clicked
    // row.
    m_browser->chooseFlowerElixir();
    showCurrentPhoto();
}

void TTolcan01::Image1Click()
{
    m_host.showPictureZoom();
}

bool TTolcan01::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on release because the grid moves its current row on the press, so the handler sees the
    // new row. Any key counts, even the release of a Tab that has just brought the focus here.
    if (event->type() == QEvent::KeyRelease) {
        if (watched == DBGrid1)
            DBGrid1CellClick();
        else if (watched == DBGrid3)
            DBGrid3CellClick();
        else if (watched == DBGrid2)
            DBGrid2CellClick();
    }
    return Form::eventFilter(watched, event);
}

void TTolcan01::done(int result)
{
    // QDialog's accept and reject both end in done(), so closing the browser here covers "Salir"
    // and the window's close button alike.
    FormClose();
    Form::done(result);
}

void TTolcan01::FormClose()
{
    m_browser->close();
}

} // namespace petalux
