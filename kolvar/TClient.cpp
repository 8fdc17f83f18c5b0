/*
 * Builds and runs the client window: a list of names beside two pages of fields bound to the
 * current record of the clients table. Handlers open, search, post and delete through m_store,
 * while showClient refills what isn't bound: date lists, labels and photo. It runs straight from a
 * handler or from a queued follow when the cursor moves. m_currentClientCode names the client
 * whose photo and report files are worked on, and is emptied when the table has no client.
 * Confirming posts the bound fields first and then saves the birth date from the three lists.
 */
#include "kolvar/TClient.h"

#include "kolvar/ClientLabels.h"
#include "kolvar/ClientReport.h"
#include "kolvar/ClientSheet.h"
#include "kolvar/ClientHost.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"
#include "kolvar/KolvarSettings.h"

#include "platform/encoding/Cp1252.h"
#include "platform/formats/Formats.h"
#include "platform/forms/NamedButton.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/launcher/Clipboard.h"
#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/settings/IniFile.h"
#include "platform/startup/ScreenFit.h"
#include "shared/PictureBox.h"
#include "shared/records/ClientRecords.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"
#include "platform/tablebinding/FieldTextGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>

using platform::Messages;

namespace kolvar {

namespace {

const QColor kCream(255, 251, 240);
constexpr int kGridTall = 420;
constexpr int kGridShort = 40;
const QString kTroubleshootingPage = QStringLiteral("KOL-1-f.htm");

// Both ends are included, and the width is a minimum filled with zeros: (1, 31, 2) gives "01" to
// "31", while (0, 10, 1) gives "0" to "10".
QStringList numberedEntries(int first, int last, int width)
{
    QStringList entries;
    for (int n = first; n <= last; ++n)
        entries << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return entries;
}

// Looks at the edit text, not at the picked entry, so a typed value counts as filled and spaces
// alone count as blank.
bool blank(const QComboBox *list)
{
    return list->currentText().trimmed().isEmpty();
}

// The match is exact: "F" and "M" have a word, and other text, lower case included, gives an empty
// one, which empties the label beside the list.
QString sexWord(const QString &sex)
{
    if (sex == QLatin1String("F"))
        return QStringLiteral("Femenino");
    if (sex == QLatin1String("M"))
        return QStringLiteral("Masculino");
    return QString();
}

// Words the message only, for a joined date such as "31/02/1990"; the caller decides whether it is
// shown.
QString notADateText(const QString &text)
{
    return QStringLiteral("'%1' no es una fecha válida").arg(text);
}

// A typed number picks the entry of that value ("3" and "03" both the
// third), never the first entry that begins with the same digit.
void selectTypedEntry(QComboBox *list)
{
    bool number = false;
    const int typed = list->currentText().trimmed().toInt(&number);
    // Text that isn't a whole number, empty text included, stays as typed and is left for the date
    // checks to judge.
    if (!number)
        return;
    for (int i = 0; i < list->count(); ++i) {
        // Compared as numbers. A value outside the list, such as 45 among the days, matches no
        // entry and also stays as typed.
        if (list->itemText(i).toInt() == typed) {
            list->setCurrentIndex(i);
            list->setEditText(list->itemText(i));
            return;
        }
    }
}

} // namespace

// Builds the controls and their connections; the table itself is opened later, by FormShow. The
// order matters: the pages create Image1 and Label14, so the photo menu and the event filters,
// which use them, have to come after.
TClient::TClient(TBases &bases, KolvarSettings &settings, ClientHost &host, QWidget *parent)
    : Form(parent), m_bases(bases), m_settings(settings), m_host(host), m_store(bases)
{
    setObjectName(QStringLiteral("Client"));
    setWindowTitle(QStringLiteral("DATOS DEL CONSULTANTE"));
    keepCentredOnScreen();
    setAutoFillBackground(true);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, kCream);
    setPalette(cream);

    auto *topBar = new QHBoxLayout;
    topBar->addWidget(new QLabel(QStringLiteral("Consultante:")));
    Label6 = new QLabel;
    Label6->setObjectName(QStringLiteral("Label6"));
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    topBar->addWidget(Label6, 1);

    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setFixedWidth(270);
    DBGrid1->setFixedHeight(kGridShort);
    // Makes a right click arrive as customContextMenuRequested, the signal that opens PopupMenu2.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    m_gridModel = new platform::TableModel(m_bases.clientsSource(), this);
    m_gridModel->setColumns({{QLatin1String(Field::Name), QStringLiteral("NOMBRE")}});
    platform::linkCurrentRow(DBGrid1, m_gridModel);
    connect(DBGrid1, &QTableView::clicked, this, &TClient::DBGrid1CellClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TClient::DBGrid1DblClick);
    // A click that posts a pending change re-sorts the list and the view
    // drops that click; following the cursor keeps the window right. The
    // follow waits for the running handler to finish: it may still be
    // writing the lists and codes of the record it posted or cancelled.
    connect(m_bases.clientsSource(), &platform::DataSource::currentChanged, this,
            &TClient::followCurrentClientLater);
    // Leaving the browsing state forgets which record was shown, so the follow refreshes the
    // window when browsing returns to the same record. Say record 7 is edited and cancelled:
    // m_shownRecNo is 0 by then, 7 differs from it, and showClient runs. Without the reset the
    // labels and date lists would keep what was typed.
    connect(m_bases.clientsSource(), &platform::DataSource::stateChanged, this, [this] {
        if (!m_store.isBrowsing())
            m_shownRecNo = 0;
        followCurrentClientLater();
    });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QAction *verTodo = PopupMenu2->addAction(QStringLiteral("Ver todo"));
    verTodo->setObjectName(QStringLiteral("Vertodo1"));
    QAction *verUno = PopupMenu2->addAction(QStringLiteral("Ver uno"));
    verUno->setObjectName(QStringLiteral("Veruno1"));
    connect(verTodo, &QAction::triggered, this, &TClient::Vertodo1Click);
    connect(verUno, &QAction::triggered, this, &TClient::Veruno1Click);
    // A scroll area gives this position in the coordinates of its viewport, so the viewport has to
    // map it; the view itself would be off by its header and frame.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu2->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The search runs when Enter is pressed, not at each letter typed.
    connect(Edit1, &QLineEdit::returnPressed, this, &TClient::Edit1KeyDown);
    SpeedButton1 = platform::namedButton("SpeedButton1", QStringLiteral("Población"));
    SpeedButton1->setToolTip(QStringLiteral("Ordena los consultantes por población"));
    connect(SpeedButton1, &QPushButton::clicked, this, &TClient::SpeedButton1Click);

    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(DBGrid1);
    listColumn->addWidget(new QLabel(QStringLiteral("Buscar por nombre:")));
    listColumn->addWidget(Edit1);
    listColumn->addWidget(SpeedButton1);
    listColumn->addStretch(1);

    TabbedNotebook1 = new QTabWidget;
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    auto *clientPage = new QWidget;
    clientPage->setObjectName(QStringLiteral("Cliente"));
    auto *historyPage = new QWidget;
    historyPage->setObjectName(QStringLiteral("Historial"));
    buildClientPage(clientPage);
    buildHistoryPage(historyPage);
    // The pages scroll where the screen is smaller than their layout.
    TabbedNotebook1->addTab(platform::scrollable(clientPage), QStringLiteral("Cliente"));
    // This page gets index 1, the number TabbedNotebook1Enter tests for; a page added before it
    // would need that test changed.
    TabbedNotebook1->addTab(platform::scrollable(historyPage), QStringLiteral("Historial"));
    // Changing the page with the mouse puts the focus into the notebook.
    connect(TabbedNotebook1, &QTabWidget::currentChanged, this, &TClient::TabbedNotebook1Enter);
    // The application reports focus moves of the whole program. The condition lets through just
    // those that go from outside the notebook to a control inside it, so stepping between two
    // fields of a page doesn't read the word file again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now && TabbedNotebook1->isAncestorOf(now) && !(old && TabbedNotebook1->isAncestorOf(old)))
            TabbedNotebook1Enter();
    });

    auto *middle = new QHBoxLayout;
    middle->addLayout(listColumn);
    middle->addWidget(TabbedNotebook1, 1);

    auto *bottomBar = new QHBoxLayout;
    Altas = platform::namedButton("Altas", QStringLiteral("&Nuevo"));
    Modificar = platform::namedButton("Modificar", QStringLiteral("&Modificar"));
    Confirmar = platform::namedButton("Confirmar", QStringLiteral("Con&firmar"));
    Borrar = platform::namedButton("Borrar", QStringLiteral("&Eliminar"));
    Cancelar = platform::namedButton("Cancelar", QStringLiteral("&Cancelar"));
    SpeedButton4 = platform::namedButton("SpeedButton4", QStringLiteral("Salir"));
    // Nothing can be confirmed yet: AltasClick and ModificarClick enable it.
    Confirmar->setEnabled(false);
    for (QPushButton *button : {Altas, Modificar, Confirmar, Borrar, Cancelar})
        bottomBar->addWidget(button);
    bottomBar->addStretch(1);
    bottomBar->addWidget(SpeedButton4);
    connect(Altas, &QPushButton::clicked, this, &TClient::AltasClick);
    connect(Modificar, &QPushButton::clicked, this, &TClient::ModificarClick);
    connect(Confirmar, &QPushButton::clicked, this, &TClient::ConfirmarClick);
    connect(Borrar, &QPushButton::clicked, this, &TClient::BorrarClick);
    connect(Cancelar, &QPushButton::clicked, this, &TClient::CancelarClick);
    connect(SpeedButton4, &QPushButton::clicked, this, &TClient::SpeedButton4Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topBar);
    layout->addLayout(middle, 1);
    layout->addLayout(bottomBar);

    buildPhotoMenu();
    resize(1020, 700);
    // Once every control the filter tells apart exists.
    DBGrid1->installEventFilter(this);
    Label14->installEventFilter(this);
}

// The object name is "Edit" plus the field name, and the findChild calls for "EditNOM" rely on
// that pattern. The edit has no parent yet; the layout the caller puts it in gives it one, so an
// edit that is never laid out would not be freed with the window.
QLineEdit *TClient::addEdit(const char *field)
{
    auto *edit = new QLineEdit;
    const QString name = QString::fromLatin1(field);
    edit->setObjectName(QStringLiteral("Edit") + name);
    m_bindings << new platform::FieldBinding(m_bases.clientsSource(), name, edit, this);
    return edit;
}

// Follows addEdit, with the prefix "DBMemo" in the object name; the caller has to lay the memo out
// as well.
QPlainTextEdit *TClient::addMemo(const char *field)
{
    auto *memo = new QPlainTextEdit;
    const QString name = QString::fromLatin1(field);
    memo->setObjectName(QStringLiteral("DBMemo") + name);
    m_bindings << new platform::FieldBinding(m_bases.clientsSource(), name, memo, this);
    return memo;
}

// The caption is what the user reads, while the field name goes into the binding and the object
// name, so a caption can be reworded without touching the data.
QCheckBox *TClient::addFlag(const char *field, const QString &caption)
{
    auto *flag = new QCheckBox(caption);
    const QString name = QString::fromLatin1(field);
    flag->setObjectName(QStringLiteral("DBCheck") + name);
    m_bindings << new platform::FieldBinding(m_bases.clientsSource(), name, flag, this);
    return flag;
}

// A list bound to a text field: it shows the stored text as it is, and what
// is chosen or typed goes to the field.
QComboBox *TClient::addList(const char *field, const QStringList &entries)
{
    auto *list = new QComboBox;
    const QString name = QString::fromLatin1(field);
    list->setObjectName(QStringLiteral("DBCombo") + name);
    list->setEditable(true);
    // With the default policy, Enter in the edit would add the typed text to the entries.
    list->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is stored as typed, never completed to an entry.
    list->setCompleter(nullptr);
    list->addItems(entries);
    platform::DataSource *source = m_bases.clientsSource();
    new platform::FieldTextGuard(source, name, list->lineEdit());
    // Copies the field into the list. It does nothing when the text already matches, so a signal
    // that follows from the user's own typing doesn't reset the edit and move its cursor.
    auto refresh = [this, list, name, source] {
        const QString value = source->isBlank() ? QString() : m_store.fieldText(name);
        if (list->currentText() != value) {
            // Silences the list's editTextChanged during the refill; the handler below would
            // otherwise write the text back to the record it has just come from.
            const QSignalBlocker blocker(list);
            // The entry follows the text, so picking the entry shown as
            // current still stores it.
            list->setCurrentIndex(list->findText(value));
            // Comes after the index: findText gives -1 for a stored text that isn't among the
            // entries, and setting index -1 clears the edit.
            list->setEditText(value);
        }
    };
    connect(source, &platform::DataSource::currentChanged, list, refresh);
    connect(source, &platform::DataSource::rowsChanged, list, refresh);
    connect(list, &QComboBox::editTextChanged, this, [this, name, source](const QString &text) {
        // A blank source drops the text, with one exception: on an open table without records the
        // store still receives it.
        if (source->isBlank() && !(m_store.isOpen() && m_store.isEmpty()))
            return;
        // As in a bound edit, text the field cannot hold is taken back: the
        // list shows the stored text again, which says it.
        static_cast<void>(m_store.setFieldText(name, text));
    });
    // The connections act on later changes only, so the first fill is made here.
    refresh();
    return list;
}

void TClient::buildClientPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Puts the caption in column 0 and the control from column 1 on, then moves to the next row.
    // The counter is shared by reference, so rows placed by hand between calls must advance it
    // themselves, or the next row would land on top of them.
    const auto addRow = [&grid, &row](const QString &caption, QWidget *control, int span = 3) {
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(control, row, 1, 1, span);
        ++row;
    };
    QLineEdit *code = addEdit(Field::Code);
    // The store gives the code, when a client is added and again at posting, so it can be seen but
    // not typed.
    code->setReadOnly(true);
    code->setEnabled(false);
    addRow(QStringLiteral("Código"), code, 1);
    QLineEdit *name = addEdit(Field::Name);
    QLineEdit *street = addEdit(Field::Street);
    QLineEdit *town = addEdit(Field::Town);
    addRow(QStringLiteral("Nombre"), name);
    addRow(QStringLiteral("Calle"), street);
    addRow(QStringLiteral("Población"), town);
    addRow(QStringLiteral("CPostal"), addEdit(Field::PostCode), 1);
    QLineEdit *province = addEdit(Field::Province);
    QLineEdit *taxNumber = addEdit(Field::TaxNumber);
    QLineEdit *telephone = addEdit(Field::Phone);
    QLineEdit *fax = addEdit(Field::Fax);
    addRow(QStringLiteral("Provincia"), province);
    addRow(QStringLiteral("Nif"), taxNumber, 1);
    addRow(QStringLiteral("Teléfono"), telephone);
    addRow(QStringLiteral("Fax"), fax, 1);
    addRow(QStringLiteral("e-mail"), addEdit(Field::Email));
    // Enter moves on where the old window's edits did.
    for (const auto &[from, to] : {std::pair{name, street}, std::pair{street, town},
                                   std::pair{province, taxNumber}, std::pair{telephone, fax}})
        connect(from, &QLineEdit::returnPressed, to, qOverload<>(&QWidget::setFocus));

    auto *birth = new QGroupBox(QStringLiteral("Fecha de nacimiento"));
    auto *birthLayout = new QGridLayout(birth);
    birthLayout->addWidget(new QLabel(QStringLiteral("Día      Mes      Año")), 0, 0, 1, 3);
    CDia = new QComboBox;
    CMes = new QComboBox;
    cAny = new QComboBox;
    // Days and months have two digits and years four, to match the pieces cut from "dd/mm/yyyy".
    // These lists have no binding: fillBirthDateLists copies the stored date in, and
    // ModificarClick takes it out again.
    const struct
    {
        QComboBox *list;
        const char *name;
        QStringList entries;
    } dateLists[] = {
        {CDia, "CDia", numberedEntries(1, 31, 2)},
        {CMes, "CMes", numberedEntries(1, 12, 2)},
        {cAny, "cAny", numberedEntries(1900, platform::now().date().year(), 4)},
    };
    int column = 0;
    for (const auto &dateList : dateLists) {
        dateList.list->setObjectName(QString::fromLatin1(dateList.name));
        dateList.list->setEditable(true);
        dateList.list->setInsertPolicy(QComboBox::NoInsert);
        dateList.list->setCompleter(nullptr);
        dateList.list->addItems(dateList.entries);
        // The signal comes with Enter or when the edit loses the focus, so a number is matched
        // once it is complete: the "1" on the way to "12" isn't turned into "01".
        connect(dateList.list->lineEdit(), &QLineEdit::editingFinished, dateList.list,
                [list = dateList.list] { selectTypedEntry(list); });
        birthLayout->addWidget(dateList.list, 1, column++);
    }
    grid->addWidget(birth, row++, 0, 1, 4);

    DBComboSEX = addList(Field::Sex, {QStringLiteral("F"), QStringLiteral("M")});
    DBComboSEX->setToolTip(QStringLiteral("H=hombre - M=mujer"));
    LabelSexWord = new QLabel;
    LabelSexWord->setObjectName(QStringLiteral("LabelSexWord"));
    const auto showSexWord = [this] { LabelSexWord->setText(sexWord(DBComboSEX->currentText())); };
    connect(DBComboSEX, &QComboBox::editTextChanged, LabelSexWord, showSexWord);
    // Needed beside editTextChanged, because the refresh in addList blocks the list's signals when
    // another client comes up. Slots run in the order they were connected, and that refresh was
    // connected first, so the word is taken from the new text.
    connect(m_bases.clientsSource(), &platform::DataSource::currentChanged, LabelSexWord, showSexWord);
    grid->addWidget(new QLabel(QStringLiteral("Sexo")), row, 0);
    grid->addWidget(DBComboSEX, row, 1);
    grid->addWidget(LabelSexWord, row++, 2);
    addRow(QStringLiteral("Grupo Sanguineo"),
           addList(Field::BloodGroup,
                   {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("O")}),
           1);
    addRow(QStringLiteral("Altura"), addEdit(Field::Height), 1);
    addRow(QStringLiteral("Peso"), addEdit(Field::Weight), 1);

    Label14 = new QLabel(QStringLiteral("??"));
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setCursor(Qt::PointingHandCursor);
    Label17 = new QLabel(QStringLiteral("Edad:"));
    Label17->setObjectName(QStringLiteral("Label17"));
    Label16 = new QLabel(QStringLiteral("Tipo:"));
    Label16->setObjectName(QStringLiteral("Label16"));
    auto *derived = new QHBoxLayout;
    for (QLabel *label : {Label14, Label17, Label16})
        derived->addWidget(label, 1);
    grid->addLayout(derived, row++, 0, 1, 4);

    grid->addWidget(new QLabel(QStringLiteral("Motivo consulta:")), row++, 0, 1, 4);
    DBMemoNOT = addMemo(Field::Notes);
    grid->addWidget(DBMemoNOT, row++, 0, 1, 4);
    // The counter has already moved past the memo, so row - 1 is the memo's own row, which takes
    // the spare height.
    grid->setRowStretch(row - 1, 1);

    auto *required = new QLabel(QStringLiteral("Campos obligatorios"));
    SInforme = platform::namedButton("SInforme", QStringLiteral("Informe"));
    connect(SInforme, &QPushButton::clicked, this, &TClient::SInformeClick);

    PanelFoto = new QGroupBox(QStringLiteral("Foto cliente"));
    PanelFoto->setObjectName(QStringLiteral("PanelFoto"));
    Image1 = new shared::PictureBox({true, true});
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral(" Foto consultante"));
    Image1->setFixedSize(240, 180);
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image1, &shared::PictureBox::clicked, this, &TClient::Image1Click);
    auto *photoLayout = new QVBoxLayout(PanelFoto);
    photoLayout->addWidget(Image1);
    auto *side = new QVBoxLayout;
    side->addWidget(PanelFoto);
    side->addWidget(required);
    side->addWidget(SInforme);
    side->addStretch(1);
    // Spans the rows counted so far, so it has to stay after the last row of the fields.
    grid->addLayout(side, 0, 4, row, 1);
    grid->setColumnStretch(3, 1);
}

void TClient::buildHistoryPage(QWidget *page)
{
    auto *layout = new QGridLayout(page);
    auto *identity = new QGridLayout;
    identity->addWidget(new QLabel(QStringLiteral("Profesión")), 0, 0);
    identity->addWidget(addEdit(Field::Profession), 0, 1);
    identity->addWidget(new QLabel(QStringLiteral("Estado civil")), 0, 2);
    DBComboECIVIL = addList(Field::MaritalStatus,
                            {QStringLiteral("SOLTERO"), QStringLiteral("CASADO"), QStringLiteral("DIVORCIADO"),
                             QStringLiteral("VIUDO"), QStringLiteral("UNION LIBRE")});
    identity->addWidget(DBComboECIVIL, 0, 3);
    identity->addWidget(new QLabel(QStringLiteral("Nº hijos")), 0, 4);
    identity->addWidget(addList(Field::Children, numberedEntries(0, 10, 1)), 0, 5);
    layout->addLayout(identity, 0, 0, 1, 2);

    // Makes a titled box with one bound check box for each pair of field and caption. Captions are
    // read as UTF-8 because some have accents, such as "Café".
    const auto group = [this](const QString &title, std::initializer_list<std::pair<const char *, const char *>> flags) {
        auto *box = new QGroupBox(title);
        auto *boxLayout = new QVBoxLayout(box);
        for (const auto &[field, caption] : flags)
            boxLayout->addWidget(addFlag(field, QString::fromUtf8(caption)));
        return box;
    };
    // Appends below what the box already holds, so the order of the calls is the order on screen.
    // The box must have a layout by then.
    const auto captioned = [](QGroupBox *box, const QString &caption, QWidget *control) {
        box->layout()->addWidget(new QLabel(caption));
        box->layout()->addWidget(control);
    };

    QGroupBox *food = group(QStringLiteral("TIPO DE ALIMENTACION Y HORARIO"),
                            {{Field::Breakfast, "Desajuno"}, {Field::MidMorning, "Toma media mañana"},
                             {Field::Lunch, "Comida"}, {Field::Snack, "Merienda"}, {Field::Dinner, "Cena"},
                             {Field::Sweets, "Dulces"}, {Field::Savoury, "Salados"},
                             {Field::AnimalFat, "Grasas animales"}, {Field::Infusions, "Infusiones"},
                             {Field::Coffee, "Café"}, {Field::Alcohol, "Alcohol"}});
    captioned(food, QStringLiteral("Cantidad de agua/dia"), addEdit(Field::Water));
    QGroupBox *medicines = group(QStringLiteral("MEDICACION"),
                                 {{Field::Corticoids, "Corticoides"}, {Field::Analgesics, "Analgésicos"},
                                  {Field::Contraceptives, "Anticonceptivos"}, {Field::Diuretics, "Diuréticos"},
                                  {Field::Sleeping, "Somníferos"}, {Field::Insulin, "Insulina"},
                                  {Field::Antibiotics, "Antibióticos"}, {Field::Appetite, "Reguladores del apetito"},
                                  {Field::Hormones, "Otras hormonas"}});
    captioned(medicines, QStringLiteral("Reacciones especiales a algún medicamento:"),
              addMemo(Field::MedicineReactions));
    QGroupBox *other = group(QStringLiteral("OTROS DATOS"),
                             {{Field::Pregnant, "Estado de gestación"}, {Field::Menopause, "Estado de menopausia"},
                              {Field::Breathing, "Respira correctamente"}, {Field::Exercise, "Hace ejercicio físico"},
                              {Field::Sunbed, "Toma rayos UVA"}, {Field::Sunbathing, "Toma el sol"},
                              {Field::Smoking, "Fuma"}, {Field::SunProtection, "Utiliza protección solar"},
                              {Field::Dental, "Problemas dentales"}});
    other->layout()->addWidget(addMemo(Field::Teeth));
    other->layout()->addWidget(addFlag(Field::Amalgam, QStringLiteral("Amalgamas de mercurio")));
    other->layout()->addWidget(addFlag(Field::Surgery, QStringLiteral("Intervención quirurgica")));
    other->layout()->addWidget(addMemo(Field::Operations));
    other->layout()->addWidget(addFlag(Field::Scars, QStringLiteral("Cicatrices")));
    auto *illnesses = new QGroupBox(QStringLiteral("ENFERMEDADES"));
    // This box has no flags and isn't made by group, so it gets its layout here; captioned would
    // find a null one otherwise.
    illnesses->setLayout(new QVBoxLayout);
    captioned(illnesses, QStringLiteral("Hereditarias"), addMemo(Field::Hereditary));
    captioned(illnesses, QStringLiteral("Que padece en la actualidad"), addMemo(Field::Illnesses));
    captioned(illnesses, QStringLiteral("Reacciones especiales a algún alimento"), addMemo(Field::FoodReactions));

    layout->addWidget(food, 1, 0);
    layout->addWidget(medicines, 1, 1);
    layout->addWidget(other, 2, 0);
    layout->addWidget(illnesses, 2, 1);
}

// Uses Image1, so buildClientPage has to run before it.
void TClient::buildPhotoMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *title = PopupMenu1->addAction(QStringLiteral("FOTO CLIENTE"));
    title->setObjectName(QStringLiteral("FOTOCLIENTE1"));
    title->setEnabled(false);
    PopupMenu1->addSeparator();
    const struct
    {
        const char *name;
        const char *caption;
        void (TClient::*handler)();
    } items[] = {
        {"CapturarImagen1", "Capturar Imagen en Video", &TClient::CapturarImagen1Click},
        {"AbrirficheroImagen1", "Abrir fichero Imagen BMP", &TClient::AbrirficheroImagen1Click},
        {"Ampliarimagen1", "Ampliar imagen", &TClient::Ampliarimagen1Click},
        {"Imprimir1", "Imprimir", &TClient::Imprimir1Click},
        {"Copiaraportapapeles1", "Copiar a portapapeles", &TClient::Copiaraportapapeles1Click},
        {"OcultarFoto1", "Ocultar Foto", &TClient::OcultarFoto1Click},
        {"Borrar1", "Borrar Foto", &TClient::Borrar1Click},
    };
    for (const auto &item : items) {
        QAction *action = PopupMenu1->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        connect(action, &QAction::triggered, this, item.handler);
    }
    // Found by the object name given in the loop, and kept because OcultarFoto1Click changes its
    // caption later.
    OcultarFoto1 = PopupMenu1->findChild<QAction *>(QStringLiteral("OcultarFoto1"));
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(Image1->mapToGlobal(at)); });
}


QString TClient::clientImageFolder() const
{
    return m_settings.clientImageFolder();
}

bool TClient::clientTableOpen() const
{
    return m_store.isOpen();
}

// Changes the picture on screen and writes no file.
void TClient::showClientPhoto(const QImage &photo)
{
    Image1->setPicture(photo);
}

QImage TClient::photo() const
{
    return Image1->picture();
}

// The suffix includes the dot. The path is built from m_currentClientCode, so that code must
// already belong to the client meant when this is called.
QString TClient::photoPath(const QString &suffix) const
{
    return ClientStore::photoPath(clientImageFolder(), m_currentClientCode, suffix);
}

ClientFolders TClient::clientFolders() const
{
    return {clientImageFolder(), m_settings.reportFolder()};
}

// A successful result passes without a message, so callers may hand over a result without testing
// it first.
void TClient::showFailure(const RecordResult &result)
{
    if (!result)
        Messages::error(result.error, this);
}

platform::Form::UnsavedWork TClient::unsavedWork() const
{
    return m_store.hasChanges() ? UnsavedWork::Changes : UnsavedWork::None;
}

QString TClient::unsavedWorkText() const
{
    return m_store.current().name.trimmed();
}

// ConfirmarClick returns nothing and can stop at a missing name, a wrong date or a failed post, so
// success is read from the store: the work is saved when no changes are left.
bool TClient::saveWork()
{
    ConfirmarClick();
    return !m_store.hasChanges();
}

// QDialog's accept and reject both end here, so the table is closed whichever way the dialog
// finishes, and before the base class hides the window.
void TClient::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TClient::FormShow()
{
    Image1->clear();
    TabbedNotebook1->setCurrentIndex(0);
    // When the table doesn't open, the photo is cleared and the first page chosen, and the rest of
    // the setup is left out because there is no record to read.
    if (const RecordResult opened = m_store.openByName(); !opened)
        return showFailure(opened);
    showCount();

    const ClientSummary first = m_store.current();
    Label6->setText(first.name);
    // An empty table gives an empty code and not "0", since the photo and report actions take an
    // empty code to mean that there is no client.
    m_currentClientCode = m_store.isEmpty() ? QString() : QString::number(first.code);
    fillBirthDateLists();
    Label17->setText(QStringLiteral("Edad"));
    showPhoto();
    // Works from the date lists, which is why they are filled a few lines earlier. False means
    // that the three parts are filled in but make no valid date.
    if (!ShowSignAgeType()) {
        Messages::message(QStringLiteral("Error de configuración de windows!! ver ayuda detección de problemas"), this);
        // The page beside the program, else the one in the help folder.
        QString page = platform::resolvePath(
            platform::joinPath(m_settings.programFolder(), QStringLiteral("ayuda/") + kTroubleshootingPage));
        if (!QFileInfo::exists(page))
            page = platform::resolvePath(platform::joinPath(m_settings.helpFolder(), kTroubleshootingPage));
        const QString error = platform::Launcher::openFile(page);
        if (!error.isEmpty())
            Messages::error(error, this);
    }

    setGridTall(m_settings.readClientGridTall());
    Edit1->setFocus();
}

void TClient::FormClose()
{
    // Closing drops an unposted new client, as "&Cancelar" does, and with
    // it whatever was made for its code.
    if (m_store.isAdding())
        deleteClientFiles();
    // Last, because isAdding has to be asked while the store still holds the unposted client.
    m_store.close();
}

// The number goes into the column heading: 12 clients read "12 -NOMBRES". Handlers that can change
// how many clients are listed call this again.
void TClient::showCount()
{
    m_gridModel->setColumns(
        {{QLatin1String(Field::Name), QString::number(m_store.count()) + QStringLiteral(" -NOMBRES")}});
}

// Serves both the opening of the window and the menu; chooseGridHeight alone goes on to call
// storeClientGridTall.
void TClient::setGridTall(bool tall)
{
    m_settings.setClientGridTall(tall);
    DBGrid1->setFixedHeight(tall ? kGridTall : kGridShort);
}

void TClient::fillBirthDateLists()
{
    // The stored date as the program writes dates, "dd/mm/yyyy".
    m_birthDateText = m_store.current().birthDateText;
    // Cut by position: "07/11/1985" gives "07", "11" and "1985", stepping over the slashes at 2
    // and 5. An empty date empties the three lists, as mid returns nothing past the end.
    CDia->setEditText(m_birthDateText.mid(0, 2));
    CMes->setEditText(m_birthDateText.mid(3, 2));
    cAny->setEditText(m_birthDateText.mid(6, 4));
}

// Looks for the ".bmp" of the current code and leaves the box empty when there is no client. A
// load error is shown under Report::Messages; the queued follow passes Quietly, so moving through
// the list doesn't bring up message boxes.
void TClient::showPhoto(Report report)
{
    const platform::PictureResult picture = platform::loadPictureIfExists(photoPath(QStringLiteral(".bmp")));
    Image1->setPicture(m_currentClientCode.isEmpty() ? QImage() : picture.image);
    if (!picture.ok() && report == Report::Messages)
        Messages::error(picture.error, this);
}

// Puts back the captions without values, so a calculation that stops halfway can't leave the
// previous client's sign, age or type on show.
void TClient::clearLabels()
{
    Label14->setText(QStringLiteral("??"));
    Label16->setText(QStringLiteral("Tipo:"));
    Label17->setText(QStringLiteral("Edad:"));
}

// Calculates from the date lists, not the stored date, so it also serves a date just typed. A date
// with a blank part is accepted and leaves the sign and age unset. A complete date that doesn't
// exist returns false, with the message in error when the caller passed one.
bool TClient::ShowSignAgeType(QString *error)
{
    clearLabels();
    if (!blank(CDia) && !blank(CMes) && !blank(cAny)) {
        const QString day = CDia->currentText().trimmed();
        const QString month = CMes->currentText().trimmed();
        const QString year = cAny->currentText().trimmed();
        const QString date = day + u'/' + month + u'/' + year;
        bool dayOk = false;
        bool monthOk = false;
        // A part that isn't a number goes in as 0 and lowers its flag. The flags are set while the
        // arguments are worked out, so they can be read only after this call.
        const QString sign = zodiacSign(day.toInt(&dayOk), month.toInt(&monthOk));
        // The sign comes from day and month alone, so it shows even when
        // the whole date turns out not to exist.
        if (dayOk && monthOk && !sign.isEmpty())
            Label14->setText(sign);
        const std::optional<QDate> birth = birthDateOf(day, month, year);
        // Take day 31 and month 02: both are numbers, but no such date exists, so birth is empty.
        // The return leaves the age and type at their cleared captions.
        if (!dayOk || !monthOk || !birth) {
            if (error)
                *error = notADateText(date);
            return false;
        }
        Label17->setText(QStringLiteral("Edad: ") + ageText(*birth, platform::now().date()));
    }
    // The labels can be asked for while the table is closed, and then there is no blood group to
    // read.
    if (m_store.isOpen())
        Label16->setText(bloodGroupType(m_store.current().bloodGroup));
    return true;
}

// The speaking form of ShowSignAgeType, for actions of the user: a wrong date brings up a message
// here.
void TClient::showLabels()
{
    QString error;
    if (!ShowSignAgeType(&error))
        Messages::error(error, this);
}

// Brings what isn't bound to a field in line with the current record. Clicks, searches and
// deletions call it directly; the queued follow uses the quiet form.
void TClient::showClient(Report report)
{
    if (!m_store.isOpen())
        return;
    // Noted first, so a follow queued by the same cursor move finds this record already shown and
    // does nothing.
    m_shownRecNo = m_store.browsedRecord();
    // The lists come before the labels, because the sign and age are worked out from the lists;
    // the other way round they would be the previous client's.
    fillBirthDateLists();
    Label17->setText(QStringLiteral("Edad"));
    const ClientSummary client = m_store.current();
    m_clientCode = client.code;
    Label6->setText(client.name);
    m_settings.setClientSex(client.sex);
    m_currentClientCode = m_store.isEmpty() ? QString() : QString::number(m_clientCode);
    // Needs m_currentClientCode from the line above, since the photo's path is built from it.
    showPhoto(report);
    if (report == Report::Messages)
        showLabels();
    else
        ShowSignAgeType();
}

void TClient::followCurrentClientLater()
{
    // One handler may raise several signals; while a follow is waiting, the others add nothing to
    // it.
    if (m_followPending)
        return;
    m_followPending = true;
    // A queued call runs from the event loop, after the present handler has returned, so the
    // conditions are tested then and not now. If the window has been hidden, the record is being
    // edited or it is already shown, nothing is refilled.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Lowered before showClient, so a signal raised during the refill can queue a new
            // follow.
            m_followPending = false;
            if (isVisible() && m_store.isBrowsing() && m_store.browsedRecord() != m_shownRecNo)
                showClient(Report::Quietly);
        },
        Qt::QueuedConnection);
}

void TClient::DBGrid1CellClick()
{
    showClient();
}

void TClient::DBGrid1KeyUp()
{
    showClient();
}

// A client without a name would be a blank line of the list.
bool TClient::nameChecked()
{
    // Without a record there is nothing to name, so the check passes.
    if (!m_store.hasRecord() || !m_store.current().name.trimmed().isEmpty())
        return true;
    Messages::message(QStringLiteral("Introducir el nombre del consultante"), this);
    // Must match the object name addEdit gives the name field, as findChild returns null for a
    // name it doesn't know.
    findChild<QLineEdit *>(QStringLiteral("EditNOM"))->setFocus();
    return false;
}

// Shows its own message, as nameChecked does, so a caller only has to stop on false.
bool TClient::birthDateChecked()
{
    if (!birthDateWrong(CDia->currentText(), CMes->currentText(), cAny->currentText()))
        return true;
    Messages::message(QStringLiteral("Fecha incorrecta"), this);
    return false;
}

void TClient::AltasClick()
{
    // Sends the focus to the list, not back to the name, when ModificarClick next completes.
    m_newRecord = true;
    TabbedNotebook1->setCurrentIndex(0);
    // The starting date is 01/01/1940. It stands in the lists alone and reaches the record when
    // ModificarClick saves them.
    CDia->setEditText(QStringLiteral("01"));
    CMes->setEditText(QStringLiteral("01"));
    cAny->setEditText(QStringLiteral("1940"));
    Label17->setText(QStringLiteral("Edad"));
    Label14->setText(QStringLiteral("(Signo:)"));
    Image1->clear();

    const RecordResult added = m_store.addClient(&m_clientCode);
    if (!added)
        return Messages::error(added.error, this);
    // From here on the photo and report actions belong to the new client.
    m_currentClientCode = QString::number(m_clientCode);
    Label6->clear();
    findChild<QLineEdit *>(QStringLiteral("EditNOM"))->setFocus();
    Confirmar->setEnabled(true);
}

void TClient::takePostedCode()
{
    // A new client gets its code when it is posted: another program may
    // have taken the one shown.
    m_clientCode = m_store.currentCode();
    m_currentClientCode = QString::number(m_clientCode);
}

// Saves the current record with the date from the lists; it is also the last step of
// ConfirmarClick. The labels are renewed at the end even when a check has failed, but an
// impossible date or a failed save returns before that.
void TClient::ModificarClick()
{
    if (nameChecked() && birthDateChecked()) {
        TabbedNotebook1->setCurrentIndex(0);
        Confirmar->setEnabled(true);
        if (m_store.hasRecord()) {
            // Stays empty when a part of the date is blank, and the record is then saved without a
            // date from the lists.
            std::optional<QDate> birth;
            if (!blank(CDia) && !blank(CMes) && !blank(cAny)) {
                birth = birthDateOf(CDia->currentText(), CMes->currentText(), cAny->currentText());
                // The three parts are filled in but make no date. Stopping here keeps such an
                // entry from being saved as if the date had been left blank.
                if (!birth) {
                    Messages::error(notADateText(CDia->currentText().trimmed() + u'/' + CMes->currentText().trimmed()
                                                 + u'/' + cAny->currentText().trimmed()),
                                    this);
                    return;
                }
            }
            if (const RecordResult saved = m_store.saveCurrent(birth); !saved)
                return showFailure(saved);
            takePostedCode();
        }
        // After a new or confirmed client the focus goes to the list, once; otherwise it returns
        // to the name for more editing.
        if (m_newRecord) {
            DBGrid1->setFocus();
            m_newRecord = false;
        } else {
            findChild<QLineEdit *>(QStringLiteral("EditNOM"))->setFocus();
        }
    }
    showLabels();
}

// Writes in two steps: post stores the bound fields, and ModificarClick then saves the date from
// the lists. Nothing in between may call showClient, which would refill the lists from the record
// and lose the typed date. The follow started by the cursor's signals is queued, so it too comes
// after the second step.
void TClient::ConfirmarClick()
{
    showCount();
    if (!nameChecked() || !birthDateChecked())
        return;
    showLabels();
    m_newRecord = true;
    // Without pending changes the post and the sorting are skipped, but ModificarClick still runs,
    // so a birth date changed in the lists is saved.
    if (m_store.hasChanges()) {
        if (const RecordResult posted = m_store.post(); !posted)
            return showFailure(posted);
        // Read again before anything else uses the code, since posting may have given the client
        // another one.
        takePostedCode();
        DBGrid1->setFocus();
        Confirmar->setEnabled(false);
        // Back in name order, still on this client: "&Modificar" below writes to it.
        if (const RecordResult ordered = m_store.orderByName(); !ordered)
            return showFailure(ordered);
        showCount();
    }
    ModificarClick();
}

void TClient::CancelarClick()
{
    Label14->setText(QStringLiteral("(Signo:)"));
    Confirmar->setEnabled(false);
    if (m_store.cancelChanges()) {
        // Nothing made for the discarded client may pass to the next one
        // that receives its code.
        deleteClientFiles();
        // Has to follow the deletion: showClient moves m_currentClientCode to the client now
        // current, and deleteClientFiles works from that code.
        showClient();
        Label14->setText(QStringLiteral("(Signo:)"));
    }
    DBGrid1->setFocus();
}

void TClient::showErrors(const QStringList &errors)
{
    for (const QString &error : errors)
        Messages::error(error, this);
}

// Errors are shown here and not returned, so callers carry on whether or not the files could be
// removed.
void TClient::deleteClientFiles()
{
    showErrors(ClientStore::removeClientFiles(m_currentClientCode, clientFolders()));
}

void TClient::BorrarClick()
{
    if (!m_store.isOpen() || m_store.isEmpty())
        return;
    // Taken before the question and the deletion, because afterwards the current record is another
    // client.
    const ClientSummary client = m_store.current();
    m_clientName = client.name;
    // Half the width less 90 pixels: at the starting width of 1020 this is 510 - 90 = 420.
    const QPoint place(int(platform::roundHalfEven(width() / 2.0)) - 90, 250);
    if (!Messages::askYesNo(QStringLiteral("Borrar ") + m_clientName, place, this))
        return;
    clearLabels();
    Image1->clear();
    m_clientCode = client.code;
    m_currentClientCode = QString::number(m_clientCode);
    QStringList fileErrors;
    // Trouble with the files comes back apart from the result for the record, so it is shown
    // whether or not the record was deleted.
    const RecordResult deleted = m_store.deleteCurrentClient(clientFolders(), &fileErrors);
    showErrors(fileErrors);
    if (!deleted)
        return Messages::error(deleted.error, this);
    showCount();
    // The client shown next is the one the list moved to.
    showClient();
}

void TClient::DBGrid1DblClick()
{
    if (!m_store.isOpen() || m_store.isEmpty())
        return;
    if (m_store.liftTownLimit())
        showCount();
    fillBirthDateLists();
    Label17->setText(QStringLiteral("Edad"));
    const ClientSummary client = m_store.current();
    m_clientCode = client.code;
    m_clientName = client.name;
    m_settings.setClientSex(client.sex);
    // Holds one message for each thing missing. They are shown one after another, and a single one
    // is enough to keep the reading from starting.
    const QStringList missing = m_store.missingForReading();
    for (const QString &message : missing)
        Messages::message(message, this);
    // A reading needs a code above 0, nothing missing and entry mode "5". In other modes the
    // double click ends after renewing the client's data.
    if (m_clientCode > 0 && missing.isEmpty() && m_settings.entryMode() == QLatin1String("5"))
        m_host.startReading(); // it reads the client from the current record
}

// Reached from eventFilter for Enter and Escape, not for other keys.
void TClient::DBGrid1KeyDown()
{
    close();
}

void TClient::DBGrid1KeyPress(const QString &typed)
{
    // On an empty table finding nothing is no surprise, so the failure is shown only when there
    // are clients to search.
    if (!m_store.findNearest(typed) && !m_store.isEmpty())
        Messages::failure(this);
}

void TClient::Edit1KeyDown()
{
    // Lifted before the search, so that clients outside the chosen town can be found too; the
    // count then covers the full list.
    m_store.liftTownLimit();
    showCount();
    if (!m_store.findByName(Edit1->text()) && !m_store.isEmpty()) {
        // The client shown before stays on show, as the return skips showClient.
        Messages::failure(this);
        return;
    }
    // The client found is the one the photo and report actions work on.
    showClient();
}

void TClient::SpeedButton1Click()
{
    if (const RecordResult limited = m_store.limitToTown(); !limited)
        return showFailure(limited);
    showCount();
    // The limit moves to the town's first client: show that one.
    showClient();
}

void TClient::SpeedButton4Click()
{
    close();
}

void TClient::Vertodo1Click()
{
    chooseGridHeight(true);
}

void TClient::Veruno1Click()
{
    chooseGridHeight(false);
}

void TClient::chooseGridHeight(bool tall)
{
    setGridTall(tall);
    // The height has already changed; when it can't be stored, the message follows and the window
    // keeps the new height.
    if (!m_settings.storeClientGridTall(tall))
        Messages::error(m_settings.errorString(), this);
}

void TClient::Label14Click()
{
    // The label's own text chooses the file, so the click does nothing while it shows a text for
    // which signFileName has no file.
    const QString file = signFileName(Label14->text());
    if (file.isEmpty())
        return;
    const QString path = platform::joinPath(m_settings.textFolder(), file);
    if (!m_host.showTextFile(path))
        Messages::error(QStringLiteral("No se puede abrir el fichero %1").arg(path), this);
}

void TClient::TabbedNotebook1Enter()
{
    if (TabbedNotebook1->currentIndex() != 1)
        return;
    // "F" alone picks the women's words; another value, an empty one or a closed table picks the
    // men's.
    const bool female = m_store.isOpen() && m_store.current().sex == QLatin1String("F");
    const QString path = platform::resolvePath(
        platform::joinPath(m_settings.textFolder(), female ? QStringLiteral("fem.txt") : QStringLiteral("mas.txt")));
    QFile file(path);
    // When the file can't be read, the entries stay as they were: those set in buildHistoryPage or
    // those of the last file read.
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::error(QStringLiteral("No se puede abrir el fichero %1").arg(path), this);
        return;
    }
    // The file has one status on each line. Trimming drops the carriage return left by Windows
    // line ends, and lines that turn out empty are removed.
    QStringList words = platform::decodeCp1252(file.readAll()).split(u'\n');
    for (QString &word : words)
        word = word.trimmed();
    words.removeAll(QString());
    // The stored status stays as it is; only the choices change.
    const QSignalBlocker blocker(DBComboECIVIL);
    // Clearing the list empties its edit as well, so the text is kept and put back at the end. The
    // blocker keeps these passing values from being stored in the client's record.
    const QString shown = DBComboECIVIL->currentText();
    DBComboECIVIL->clear();
    DBComboECIVIL->addItems(words);
    DBComboECIVIL->setEditText(shown);
}

void TClient::CapturarImagen1Click()
{
    // Without an open table and a code above 0 the menu choice does nothing.
    if (m_store.isOpen() && m_store.current().code > 0)
        m_host.capturePhoto();
}

void TClient::AbrirficheroImagen1Click()
{
    // Made when first used: it costs more than the rest of the window.
    if (!OpenPictureDialog1) {
        OpenPictureDialog1 = new QFileDialog(this);
        OpenPictureDialog1->setObjectName(QStringLiteral("OpenPictureDialog1"));
        OpenPictureDialog1->setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
        OpenPictureDialog1->setFileMode(QFileDialog::ExistingFile);
        OpenPictureDialog1->setOption(QFileDialog::DontUseNativeDialog);
    }
    OpenPictureDialog1->selectFile(QString());
    if (OpenPictureDialog1->exec() != QDialog::Accepted || OpenPictureDialog1->selectedFiles().isEmpty())
        return;
    const QString file = OpenPictureDialog1->selectedFiles().constFirst();
    // Emptied before loading, so a file that can't be read leaves an empty box and not the earlier
    // photo beside an error.
    Image1->clear();
    const platform::PictureResult picture = platform::loadPicture(file);
    if (!picture.ok()) {
        Messages::error(QStringLiteral("Error Fichero I/O"), this);
        return;
    }
    Image1->setPicture(picture.image);
    const QString suffix = QFileInfo(file).suffix();
    // The picture is on show by now. It is copied to the client's own ".bmp" only for these two
    // suffixes and when there is a client code to name the file with.
    const bool bitmap = suffix == QLatin1String("bmp") || suffix == QLatin1String("BMP");
    if (!bitmap || picture.image.isNull() || m_currentClientCode.isEmpty())
        return;
    const QString error = platform::savePicture(picture.image, photoPath(QStringLiteral(".bmp")));
    if (!error.isEmpty())
        Messages::error(error, this);
}

void TClient::Ampliarimagen1Click()
{
    m_host.showEnlargedPhoto();
}

void TClient::Image1Click()
{
    Ampliarimagen1Click();
}

void TClient::Imprimir1Click()
{
    if (!m_store.isOpen())
        return;
    // Takes the picture and the notes from the controls, so the sheet has them as they stand on
    // screen, posted or not.
    platform::showPrintResult(
        printClientSheet(*m_bases.clients(), *m_bases.practice(), Image1->picture(), DBMemoNOT->toPlainText(), this),
        this);
}

void TClient::Copiaraportapapeles1Click()
{
    if (Image1->isEmpty()) {
        Messages::information(QStringLiteral("No hay ninguna imagen (BMP) para pegar al Portapapeles"), this);
        return;
    }
    platform::copyImageToClipboard(Image1->picture());
}

void TClient::OcultarFoto1Click()
{
    // isHidden tells the box's own setting; isVisible would also be false while the page that
    // holds it is not on show. The caption then offers the opposite of the new state.
    const bool hide = !Image1->isHidden();
    Image1->setHidden(hide);
    OcultarFoto1->setText(hide ? QStringLiteral("Mostrar Foto") : QStringLiteral("Ocultar Foto"));
}

void TClient::Borrar1Click()
{
    if (!Messages::askYesNo(QStringLiteral("Borrar foto"), QPoint(150, 250), this))
        return;
    Image1->clear();
    // With no client the box on screen is emptied and no file is looked for.
    if (m_currentClientCode.isEmpty())
        return;
    // One photo file goes: the ".jpg" when there is one, else the ".bmp".
    const QString jpeg = photoPath(QStringLiteral(".jpg"));
    const QString error = shared::removeFile(QFileInfo::exists(jpeg) ? jpeg : photoPath(QStringLiteral(".bmp")));
    if (!error.isEmpty())
        Messages::error(error, this);
}

void TClient::SInformeClick()
{
    if (m_currentClientCode.isEmpty()) {
        Messages::message(QStringLiteral("SELECCIONAR CONSULTANTE"), this);
        return;
    }
    openClientReport(m_host.reportEditor(), m_settings.reportFolder(), m_currentClientCode, *m_bases.practice(),
                     *m_bases.clients());
}

// Returning true keeps the event from the watched control; handing it to the base class lets it go
// on. Label14 and the list are the two controls installed here.
bool TClient::eventFilter(QObject *watched, QEvent *event)
{
    // A label has no clicked signal, so the release of the mouse button stands for the click.
    if (watched == Label14 && event->type() == QEvent::MouseButtonRelease) {
        Label14Click();
        return true;
    }
    if (watched != DBGrid1)
        return QDialog::eventFilter(watched, event);
    // The list has moved its row at the press, so at the release the new client can be read.
    // Repeats of a held key are left out: holding the down arrow would otherwise load a photo and
    // perhaps show a message at each row.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
        DBGrid1KeyUp();
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
            DBGrid1KeyDown();
            return true;
        }
        // Arrow and page keys have no printable text and go on to the list, which moves the row. A
        // letter is taken for the name search and kept from the view's own keyboard search.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            DBGrid1KeyPress(key->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kolvar
