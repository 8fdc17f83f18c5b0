/*
 * Handles the entry window for diseases and their ear points. Two grids follow the catalogue and
 * disease tables, while the edit boxes are filled by hand from the store's current disease and
 * read back together as one DiseaseRecord. The edit mode set by "Altas" or "Modificar" decides
 * whether "Confirmar" adds or overwrites; a stored entry or a click in the disease grid clears it.
 * A copy of the entry taken when it starts is compared with the boxes to tell whether closing
 * would lose work. FormShow has to run first: it attaches the grids and fills the group list.
 */
#include "nivo/Tenferm2.h"

#include "nivo/NivoTables.h"
#include "nivo/RadioGroup.h"
#include "nivo/TBases.h"

#include "platform/forms/NamedButton.h"
#include "platform/messages/Messages.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"
#include "platform/tablebinding/FieldTextGuard.h"
#include "platform/tablebinding/ReadOnlyGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace nivo {

namespace {

// The values are the positions of "Punto" and "Descripción" in RadioGroup1, so the two captions
// must keep this order.
enum CatalogueOrder { ByCode = 0, ByName = 1 };

} // namespace

Tenferm2::Tenferm2(TBases &bases, QWidget *parent)
    : Form(parent)
    , m_bases(bases)
    , m_store(bases)
{
    setObjectName(QStringLiteral("enferm2"));
    setWindowTitle(QStringLiteral("ENTRADA DE PUNTOS AURICULARES RELACIONADOS CON ENFERMEDADES"));
    resize(1100, 720);
    createControls();
    // Once every control the filter tells apart exists.
    for (QLineEdit *edit : m_principal + m_secondary)
        edit->installEventFilter(this);
    DBGrid2->installEventFilter(this);
}

Tenferm2::~Tenferm2() = default;

// Builds the widgets without giving the grids a model; bindData does that at the first showing.
void Tenferm2::createControls()
{
    auto *layout = new QGridLayout(this);

    // Catalogue side.
    auto *catalogue = new QVBoxLayout;
    DBGrid1 = platform::readOnlyGrid(this, "DBGrid1");
    catalogue->addWidget(DBGrid1, 1);
    RadioGroup1 = new RadioGroup(QStringLiteral("Indice puntos"), {QStringLiteral("Punto"), QStringLiteral("Descripción")},
                                 this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    connect(RadioGroup1, &RadioGroup::clicked, this, &Tenferm2::RadioGroup1Click);
    catalogue->addWidget(RadioGroup1);
    catalogue->addWidget(new QLabel(QStringLiteral("BUSQUEDA DE PUNTOS"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    connect(Edit1, &QLineEdit::returnPressed, this, &Tenferm2::Edit1KeyDown);
    catalogue->addWidget(Edit1);
    layout->addLayout(catalogue, 0, 0, 2, 1);
    layout->setColumnMinimumWidth(0, 300);

    // Disease side.
    auto *entry = new QGridLayout;
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setMinimumWidth(50);
    entry->addWidget(Label7, 1, 0);
    entry->addWidget(new QLabel(QStringLiteral("GRUPO "), this), 0, 1);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // activated comes only from a choice by the user, not from setCurrentIndex, so showDisease
    // calls ComboBox1Click itself.
    connect(ComboBox1, &QComboBox::activated, this, &Tenferm2::ComboBox1Click);
    entry->addWidget(ComboBox1, 1, 1);
    // The group numbers in the combo box's order; never shown.
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->hide();
    Label8 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    entry->addWidget(Label8, 1, 2);
    entry->addWidget(new QLabel(QStringLiteral("DESCRIPCION ENFERMEDAD"), this), 0, 3);
    EDES_ENF = new QLineEdit(this);
    EDES_ENF->setObjectName(QStringLiteral("EDES_ENF"));
    entry->addWidget(EDES_ENF, 1, 3);
    entry->setColumnStretch(3, 1);

    // The boxes are written to their fields by "Confirmar": each takes only
    // what its field can hold.
    platform::DataSource *diseases = m_bases.diseasesSource();
    new platform::FieldTextGuard(diseases, QLatin1String(Field::DiseaseName), EDES_ENF);
    auto pointBox = [this, diseases](const QString &title, const char *prefix, QList<QLineEdit *> &edits) {
        auto *box = new QGroupBox(title, this);
        auto *grid = new QGridLayout(box);
        // The list passed in is one of the two members, so its address tells which kind of field
        // the guards belong to.
        const bool principal = &edits == &m_principal;
        for (int place = 1; place <= MaxDiseasePoints; ++place) {
            auto *edit = new QLineEdit(box);
            // Place 3 with prefix "EP" is named "EP03".
            edit->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(place, 2, 10, QLatin1Char('0')));
            new platform::FieldTextGuard(diseases, DiseaseStore::pointField(principal, place), edit);
            edit->setMaximumWidth(80);
            // Five boxes to a row: place 7 goes to row 1, column 1, both counted from 0.
            grid->addWidget(edit, (place - 1) / 5, (place - 1) % 5);
            // Appended in place order, so the box of a place is found at index place - 1
            // everywhere else.
            edits << edit;
        }
        return box;
    };
    entry->addWidget(pointBox(QStringLiteral("PUNTOS PRINCIPALES"), "EP", m_principal), 2, 0, 1, 4);
    entry->addWidget(pointBox(QStringLiteral("PUNTOS SECUNDARIOS"), "ES", m_secondary), 3, 0, 1, 4);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(90);
    new platform::FieldTextGuard(diseases, QLatin1String(Field::Description), Memo1);
    entry->addWidget(Memo1, 4, 0, 1, 4);
    layout->addLayout(entry, 0, 1);

    DBGrid2 = platform::readOnlyGrid(this, "DBGrid2");
    connect(DBGrid2, &QTableView::clicked, this, &Tenferm2::DBGrid2CellClick);
    layout->addWidget(DBGrid2, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    const struct
    {
        const char *name;
        const char *caption;
        void (Tenferm2::*handler)();
    } commands[] = {{"Altas", "Altas", &Tenferm2::AltasClick},
                    {"Modificar", "Modificar", &Tenferm2::ModificarClick},
                    {"Confirmar", "Confirmar", &Tenferm2::ConfirmarClick},
                    {"Borrar", "Borrar", &Tenferm2::BorrarClick},
                    {"Salir", "Salir", &Tenferm2::SalirClick}};
    for (const auto &command : commands) {
        QPushButton *button = platform::namedButton(command.name, QString::fromLatin1(command.caption), this);
        connect(button, &QPushButton::clicked, this, command.handler);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons, 2, 0, 1, 2);
}

// Runs at each showing, but a model already on DBGrid1 means both grids are bound.
void Tenferm2::bindData()
{
    if (DBGrid1->model())
        return;
    auto *points = new platform::TableModel(m_bases.catalogueSource(), this);
    points->setColumns({{QLatin1String(Field::CatalogueCode), QStringLiteral("NUM")},
                        {QLatin1String(Field::PointName), QStringLiteral("PUNT")}});
    platform::linkCurrentRow(DBGrid1, points);

    QList<platform::TableModel::Column> columns;
    for (const char *field : {Field::Disease, Field::Group, Field::DiseaseName, Field::GroupName, Field::Description})
        columns.append({QLatin1String(field), QLatin1String(field)});
    // Principal points come before secondary ones, each in place order; the field name doubles as
    // the column heading.
    for (bool principal : {true, false}) {
        for (int place = 1; place <= MaxDiseasePoints; ++place) {
            const QString field = DiseaseStore::pointField(principal, place);
            columns.append({field, field});
        }
    }
    auto *diseases = new platform::TableModel(m_bases.diseasesSource(), this);
    diseases->setColumns(columns);
    platform::linkCurrentRow(DBGrid2, diseases);
}

// A place outside the list gives a null pointer, because value() returns a default instead of
// failing.
QLineEdit *Tenferm2::pointEdit(bool principal, int place) const
{
    return (principal ? m_principal : m_secondary).value(place - 1);
}

// Acts on the event and then passes it on, so the grid and the boxes still handle it themselves.
bool Tenferm2::eventFilter(QObject *watched, QEvent *event)
{
    // The release is used because the grid moves its current row on the press; by now the new row
    // is the current one.
    if (watched == DBGrid2 && event->type() == QEvent::KeyRelease)
        DBGrid2KeyUp();
    if (event->type() == QEvent::MouseButtonPress) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit && (m_principal.contains(edit) || m_secondary.contains(edit)))
            pointEditClick(edit);
    }
    return Form::eventFilter(watched, event);
}

// Leaves the group choice alone. With Label7 empty, typedDisease reads the number as 0.
void Tenferm2::clearEntry(bool memoToo)
{
    Label7->clear();
    EDES_ENF->clear();
    for (QLineEdit *edit : m_principal + m_secondary)
        edit->clear();
    if (memoToo)
        Memo1->clear();
}

void Tenferm2::FormShow()
{
    bindData();
    clearEntry(true);
    RadioGroup1->setItemIndex(ByName);
    RadioGroup1Click();

    ComboBox1->clear();
    ListBox1->clear();
    for (const DiseaseGroup &group : m_store.groups()) {
        ComboBox1->addItem(group.name);
        ListBox1->addItem(QString::number(group.number));
    }
    // Without groups the combo box stays at -1 and ListBox1 has no item 0, so Label8 is left empty
    // and the group reads as 0.
    ComboBox1->setCurrentIndex(0);
    ListBox1->setCurrentRow(0);
    Label8->setText(ListBox1->item(0) ? ListBox1->item(0)->text() : QString());
    // An entry left by "Altas" or "Modificar" before the window closed is
    // gone: only what is typed from now on is asked about.
    m_entryAtStart = typedDisease();
}

void Tenferm2::RadioGroup1Click()
{
    const RecordResult ordered = m_store.setCatalogueByName(RadioGroup1->itemIndex() == ByName);
    if (!ordered)
        platform::Messages::error(ordered.error, this);
}

// Runs on Enter in the search box. The point the store then holds as current is the one
// pointEditClick copies.
void Tenferm2::Edit1KeyDown()
{
    const RecordResult found = m_store.findNearestPoint(Edit1->text());
    if (!found)
        platform::Messages::error(found.error, this);
}

// Replaces whatever the box held with the catalogue's current point, then returns to the search
// box so that the next point can be looked up.
void Tenferm2::pointEditClick(QLineEdit *edit)
{
    edit->setText(m_store.currentPoint());
    Edit1->setFocus();
}

// Keeps the hidden number list and Label8 in step with the combo box; typedDisease takes the group
// number from Label8.
void Tenferm2::ComboBox1Click()
{
    // The typed disease name stays: only the group changes.
    ListBox1->setCurrentRow(ComboBox1->currentIndex());
    Label8->setText(ListBox1->currentItem() ? ListBox1->currentItem()->text() : QString());
}

void Tenferm2::AltasClick()
{
    m_diseaseEditMode = QStringLiteral("A");
    const int number = m_store.nextNumber();
    clearEntry(true);
    Label7->setText(QString::number(number));
    // Taken after the new number is in place, so an entry with nothing typed yet does not count as
    // a change.
    m_entryAtStart = typedDisease();
    EDES_ENF->setFocus();
}

// Copies the store's current disease into the boxes. It leaves the edit mode and m_entryAtStart to
// its callers.
void Tenferm2::showDisease()
{
    const DiseaseRecord disease = m_store.current();
    Label7->setText(disease.number > 0 ? QString::number(disease.number) : QString());
    // Pairs each name in the combo box with the number at the same row of ListBox1, to find the
    // place of the disease's group by name.
    QList<DiseaseGroup> groups;
    for (int i = 0; i < ComboBox1->count(); ++i)
        groups.append({ComboBox1->itemText(i), ListBox1->item(i)->text().toInt()});
    const int place = DiseaseStore::groupPlace(groups, disease.groupName);
    ComboBox1->setCurrentIndex(place);
    // Setting the index from code does not emit activated, so the group number has to be brought
    // up to date here.
    ComboBox1Click();
    EDES_ENF->setText(disease.name);
    for (int place = 1; place <= MaxDiseasePoints; ++place) {
        // value() gives an empty text past the end of a shorter list, which clears boxes left over
        // from the disease shown before.
        m_principal.at(place - 1)->setText(disease.principal.value(place - 1));
        m_secondary.at(place - 1)->setText(disease.secondary.value(place - 1));
    }
    Memo1->setPlainText(disease.description);
}

void Tenferm2::ModificarClick()
{
    m_diseaseEditMode = QStringLiteral("C");
    showDisease();
    // Read back from the boxes and not from the store, so that trimming or a group missing from
    // the combo box does not look like an edit.
    m_entryAtStart = typedDisease();
}

// Ends an entry in progress: "Confirmar" then refuses until "Altas" or "Modificar" is pressed
// again.
void Tenferm2::DBGrid2CellClick()
{
    m_diseaseEditMode.clear();
    showDisease();
}

void Tenferm2::DBGrid2KeyUp()
{
    DBGrid2CellClick();
}

// Empty labels give the number 0. Blank points are kept, so a point typed in place 3 stays third
// even when place 2 is empty.
DiseaseRecord Tenferm2::typedDisease() const
{
    DiseaseRecord disease;
    disease.number = Label7->text().toInt();
    disease.group = Label8->text().toInt();
    disease.groupName = ComboBox1->currentText();
    disease.name = EDES_ENF->text();
    disease.description = Memo1->toPlainText();
    for (QLineEdit *edit : m_principal)
        disease.principal << edit->text().trimmed();
    for (QLineEdit *edit : m_secondary)
        disease.secondary << edit->text().trimmed();
    return disease;
}

void Tenferm2::ConfirmarClick()
{
    static_cast<void>(storeEntry(true));
}

// Shared by "Confirmar" and by saving on close. A refused entry stays in the boxes, and false
// tells the caller that nothing was stored.
bool Tenferm2::storeEntry(bool askOverwrite)
{
    const QString mode = m_diseaseEditMode;
    if (mode != QLatin1String("A") && mode != QLatin1String("C")) {
        platform::Messages::message(QStringLiteral("Seleccione la tecla ALTAS O MODIFICAR!"), this);
        return false;
    }
    const DiseaseRecord disease = typedDisease();
    if (mode == QLatin1String("C")) {
        // Checked before the question, so nobody is asked to confirm an overwrite that would then
        // be refused.
        const RecordResult checked = m_store.checkModify(disease);
        if (!checked) {
            platform::Messages::message(checked.error, this);
            // Points to correct keep the mode; a vanished disease does not.
            if (!m_store.find(disease.number))
                m_diseaseEditMode.clear();
            return false;
        }
        const bool overwrite = !askOverwrite
            || platform::Messages::askYesNo(Label7->text() + QStringLiteral(" SOBREESCRIBIR?"), QPoint(150, 250), this);
        if (overwrite) {
            const RecordResult stored = m_store.modify(disease);
            // A failed write keeps both the mode and the text, so "Confirmar" can be pressed
            // again.
            if (!stored) {
                platform::Messages::error(stored.error, this);
                return false;
            }
            clearEntry(true);
        }
        // Also reached when the answer is No: the mode ends and the boxes keep their text, but the
        // result is false.
        m_diseaseEditMode.clear();
        return overwrite;
    }
    const RecordResult added = m_store.add(disease);
    if (!added) {
        platform::Messages::message(added.error, this);
        // Points to correct keep the mode; a number in use does not.
        if (m_store.find(disease.number))
            m_diseaseEditMode.clear();
        return false;
    }
    // Unlike after a change, the description stays in its box after an addition.
    clearEntry(false);
    m_diseaseEditMode.clear();
    return true;
}

// Both conditions are needed: browsing in the grid alters the boxes without a mode, and a mode
// just started has no edits yet.
platform::Form::UnsavedWork Tenferm2::unsavedWork() const
{
    return !m_diseaseEditMode.isEmpty() && typedDisease() != m_entryAtStart ? UnsavedWork::Changes
                                                                            : UnsavedWork::None;
}

QString Tenferm2::unsavedWorkText() const
{
    return EDES_ENF->text().trimmed();
}

bool Tenferm2::saveWork()
{
    return storeEntry(false);
}

void Tenferm2::BorrarClick()
{
    // A copy taken before the question, so the name shown and the number removed belong to the
    // same disease.
    const DiseaseRecord disease = m_store.current();
    if (disease.number <= 0 && disease.name.isEmpty())
        return; // no disease to delete
    if (!platform::Messages::askYesNo(QStringLiteral("Borrar ") + disease.name, QPoint(150, 250), this))
        return;
    // The disease the question named, wherever the cursor went meanwhile.
    const RecordResult removed = m_store.remove(disease.number);
    if (!removed) {
        platform::Messages::error(removed.error, this);
        return;
    }
    clearEntry(false);
}

// Goes through close(), so an unconfirmed entry is asked about as it is when the window is closed
// any other way.
void Tenferm2::SalirClick()
{
    close();
}

} // namespace nivo
