/*
 * Shows the client records as a grid, bound fields and a photo, and turns the buttons into
 * operations of the store. Grid, edits and notes share one data source, so a new current row
 * changes them together; the birth date, age label and photo are not bound and are refreshed by
 * showCurrentClient. CurrentClientCode names the photo file, so it has to be set before that file
 * is loaded, saved or removed. ClientCode and ClientName are kept for the reading window, and the
 * double click sets both before opening it. Showing the window opens the store and ending it
 * closes the store.
 */
#include "nivo/TClient.h"

#include "nivo/ClientHost.h"
#include "nivo/NivoTables.h"
#include "nivo/ProgramTables.h"
#include "nivo/TBases.h"

#include "platform/formats/EditMask.h"
#include "platform/formats/Formats.h"
#include "platform/forms/NamedButton.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"
#include "shared/PictureBox.h"
#include "shared/records/ClientAge.h"
#include "shared/records/ClientRecords.h"
#include "shared/ClientSheet.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QValidator>
#include <QVBoxLayout>

namespace nivo {

namespace {

using platform::Messages;

// Passed to both delete questions, the one for a client and the one for a photo.
const QPoint kQuestionAt(150, 250);

// Sex and blood group are kept in upper case whatever is typed.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    // The text is rewritten in place and then accepted, so no key is refused: "ab+" turns into
    // "AB+".
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The default for m_chooser, which setPictureChooser can replace. A cancelled dialog gives an
// empty string, which the caller takes as no choice; value(0) gives the same for an empty
// selection instead of reading past the list.
QString chooseWithDialog(QWidget *parent, const QString &title)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog.setNameFilters({QStringLiteral("Bitmaps (*.bmp)")});
    dialog.setFileMode(QFileDialog::ExistingFile);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

// The store is built from host.bases() in the initialiser list, so the host must be able to give
// its tables before this window is made. No record is loaded here; that waits for FormShow.
TClient::TClient(ClientHost &host, QWidget *parent)
    : Form(parent)
    , m_host(host)
    , m_store(host.bases())
    , m_chooser(chooseWithDialog)
{
    setObjectName(QStringLiteral("Client"));
    setWindowTitle(QStringLiteral("NIVO-TEST"));
    setModal(true);
    platform::DataSource *source = host.bases().clientsSource();

    auto *header = new QLabel(QStringLiteral("DATOS DEL CONSULTANTE"), this);
    QFont headerFont = header->font();
    headerFont.setPointSize(14);
    headerFont.setBold(true);
    header->setFont(headerFont);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    m_gridModel = new platform::TableModel(source, this);
    m_gridModel->setColumns({{QLatin1String(Field::Name), QStringLiteral("NOMBRE")}});
    DBGrid1->setModel(m_gridModel);
    // Linked after setModel, because setModel gives the view a new selection model.
    platform::linkCurrentRow(DBGrid1, m_gridModel);
    DBGrid1->setMinimumWidth(260);
    // This covers the mouse only. Rows reached by key get to pickClient through eventFilter.
    connect(DBGrid1, &QTableView::clicked, this, &TClient::pickClient);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TClient::DBGrid1DblClick);

    auto *form = new QFormLayout;
    EditCODI = addEdit("EditCODI", Field::Code);
    // The code is shown but not typed: the store supplies it when a client is added or posted.
    EditCODI->setReadOnly(true);
    EditCODI->setEnabled(false);
    EditNOM = addEdit("EditNOM", Field::Name);
    // Braced initialisers run in order, so the edits are created from top to bottom. Qt's default
    // tab order follows creation, so moving a row here also moves its place in the tab order.
    const struct
    {
        const char *label;
        QLineEdit *edit;
    } rows[] = {
        {"Código", EditCODI},
        {"Nombre", EditNOM},
        {"Calle", addEdit("EditCARR", Field::Street)},
        {"Población", addEdit("EditPOB", Field::Town)},
        {"Cod. Postal", addEdit("EditCP", Field::Postcode)},
        {"Provincia", addEdit("EditPRO", Field::Province)},
        {"Nif", addEdit("EditNIF", Field::TaxNumber)},
        {"Teléfono", addEdit("EditTELF", Field::Phone)},
        {"Fax", addEdit("EditFAX", Field::Fax)},
        {"Email", addEdit("EditEMAIL", Field::Email)},
    };
    for (const auto &row : rows)
        form->addRow(QString::fromUtf8(row.label), row.edit);

    // Neither bound to a field nor listed in m_edits: showCurrentClient fills it, and its text is
    // handed to modify and confirm, which can refuse it.
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setInputMask(platform::convertEditMask(QStringLiteral("!99/99/0000;1;_")).inputMask);
    MaskEdit1->setMaximumWidth(110);
    Label17 = new QLabel(QStringLiteral("Edad:"), this);
    Label17->setObjectName(QStringLiteral("Label17"));
    Label17->setCursor(Qt::PointingHandCursor);
    auto *birthRow = new QHBoxLayout;
    birthRow->addWidget(MaskEdit1);
    birthRow->addSpacing(12);
    birthRow->addWidget(Label17, 1);
    form->addRow(QStringLiteral("Fecha Nacimiento"), birthRow);

    QLineEdit *sex = addEdit("DBEdit1", Field::Sex);
    sex->setToolTip(QStringLiteral("H=Hombre - M=Mujer"));
    QLineEdit *group = addEdit("EditGRUPS", Field::BloodGroup);
    for (QLineEdit *upper : {sex, group}) {
        // Each edit is the parent of its own validator, so the two are destroyed together.
        upper->setValidator(new UpperCase(upper));
        upper->setMaximumWidth(60);
    }
    auto *sexRow = new QHBoxLayout;
    sexRow->addWidget(sex);
    sexRow->addWidget(new QLabel(QStringLiteral("(H=Hombre - M=Mujer)"), this), 1);
    form->addRow(QStringLiteral("Sexo"), sexRow);
    form->addRow(QStringLiteral("Grupo Sanguíneo"), group);

    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    new platform::FieldBinding(source, QLatin1String(Field::Notes), DBMemo1, DBMemo1);
    form->addRow(QStringLiteral("Notas"), DBMemo1);

    Image1 = new shared::PictureBox({true, true}, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral(" Foto consultante"));
    Image1->setFixedSize(240, 200);
    auto *photoPanel = new QGroupBox(QStringLiteral("Foto consultante"), this);
    photoPanel->setObjectName(QStringLiteral("Panel2"));
    auto *photoLayout = new QVBoxLayout(photoPanel);
    photoLayout->addWidget(Image1);
    buildPhotoMenu();
    // The panel gets the menu as well as the picture. A hidden picture receives no right click, so
    // the panel is where the user can bring it back.
    for (QWidget *target : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(photoPanel)}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        // The signal gives the point in the coordinates of the widget that was clicked, so that
        // widget is captured to map it to the screen.
        connect(target, &QWidget::customContextMenuRequested, this,
                [this, target](const QPoint &at) { PopupMenu1->popup(target->mapToGlobal(at)); });
    }

    Altas = platform::namedButton("Altas", QStringLiteral("&Altas"), this);
    Modificar = platform::namedButton("Modificar", QStringLiteral("&Modificar"), this);
    Borrar = platform::namedButton("Borrar", QStringLiteral("&Borrar"), this);
    Cancelar = platform::namedButton("Cancelar", QStringLiteral("&Cancelar"), this);
    Confirmar = platform::namedButton("Confirmar", QStringLiteral("Con&firmar"), this);
    Salir = platform::namedButton("Salir", QStringLiteral("&Salir"), this);
    // AltasClick and ModificarClick enable it; a post, a cancel and closing the window turn it off
    // again.
    Confirmar->setEnabled(false);
    connect(Altas, &QPushButton::clicked, this, &TClient::AltasClick);
    connect(Modificar, &QPushButton::clicked, this, &TClient::ModificarClick);
    connect(Borrar, &QPushButton::clicked, this, &TClient::BorrarClick);
    connect(Cancelar, &QPushButton::clicked, this, &TClient::CancelarClick);
    connect(Confirmar, &QPushButton::clicked, this, &TClient::ConfirmarClick);
    connect(Salir, &QPushButton::clicked, this, &QDialog::close);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {Altas, Modificar, Borrar, Cancelar, Confirmar})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(Salir);

    auto *right = new QVBoxLayout;
    right->addWidget(photoPanel, 0, Qt::AlignHCenter);
    right->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(DBGrid1, 1);
    middle->addLayout(form, 2);
    middle->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header, 0, Qt::AlignHCenter);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(1000, 620);
    // Once every control the filter tells apart exists.
    DBGrid1->installEventFilter(this);
    Label17->installEventFilter(this);
    for (QLineEdit *edit : std::as_const(m_edits))
        edit->installEventFilter(this);
}

// Makes an edit bound to one field of the clients source and lists it in m_edits, from which the
// constructor installs the event filter. The object name matters: the Enter-key chain compares it
// and finds the next edit by it.
QLineEdit *TClient::addEdit(const char *name, const char *field)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    new platform::FieldBinding(m_host.bases().clientsSource(), QString::fromLatin1(field), edit, edit);
    m_edits << edit;
    return edit;
}

// The first entry is disabled and serves as a heading. The local helper builds the others and
// returns the action, so that the one whose caption changes can be kept in OcultarFoto1.
void TClient::buildPhotoMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("FOTO CONSULTANTE"))->setEnabled(false);
    const auto item = [this](const char *name, const QString &caption, const std::function<void()> &handler) {
        QAction *action = PopupMenu1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item("CapturarImagen1", QStringLiteral("Capturar Imagen en Video"), [this] {
        // Without a current client there is nobody to take a photo for, so a code of 0 opens
        // nothing.
        if (m_store.currentCode() > 0)
            m_host.showCapture();
    });
    item("AbrirficheroImagen1", QStringLiteral("Abrir fichero Imagen BMP"), [this] { AbrirficheroImagen1Click(); });
    item("Ampliar1", QStringLiteral("Ver Foto Ampliada"), [this] { m_host.showZoom(); });
    item("Imprimir1", QStringLiteral("Imprimir"), [this] { Imprimir1Click(); });
    item("Copiaraportapapeles1", QStringLiteral("Copiar a portapapeles"), [this] { Copiaraportapapeles1Click(); });
    OcultarFoto1 = item("OcultarFoto1", QStringLiteral("Ocultar Foto"), [this] { OcultarFoto1Click(); });
    item("Borrar1", QStringLiteral("Borrar Foto"), [this] { Borrar1Click(); });
}

QString TClient::clientImageFolder() const
{
    return m_host.folders().clientImageFolder;
}

bool TClient::clientTableOpen() const
{
    return m_store.isOpen();
}

// Changes only the picture on screen; no file is written here.
void TClient::showClientPhoto(const QImage &photo)
{
    Image1->setPicture(photo);
}

QImage TClient::photo() const
{
    return Image1->picture();
}

// Built from CurrentClientCode as it stands at the call. An empty code names no client, so callers
// test for that before they touch the file.
QString TClient::photoPath() const
{
    return ClientStore::photoPath(m_host.folders().clientImageFolder, CurrentClientCode);
}

ClientFolders TClient::clientFolders() const
{
    return {m_host.folders().clientImageFolder, m_host.folders().reportFolder};
}

// One message for each text, in order; an empty list shows nothing.
void TClient::showErrors(const QStringList &errors)
{
    for (const QString &error : errors)
        Messages::error(error, this);
}

// Opens the clients for each showing, since FormClose closes them at the end of the last one. If
// that fails, the message is shown and the fields and the focus are left alone.
void TClient::FormShow()
{
    if (const RecordResult opened = m_store.openByName(); !opened)
        return Messages::error(opened.error, this);
    showCurrentClient();
    DBGrid1->setFocus();
}

// Sets ClientCode too. showCurrentClient alone changes only CurrentClientCode, so after a plain
// refresh the two can differ until a client is picked.
void TClient::pickClient()
{
    ClientCode = m_store.currentCode();
    showCurrentClient();
}

// The code comes first because showPhoto builds its path from it. With no current record the code
// is empty and the photo box is cleared; an invalid birth date leaves the date field blank.
void TClient::showCurrentClient()
{
    CurrentClientCode = m_store.hasCurrent() ? QString::number(m_store.currentCode()) : QString();
    const QDate birth = m_store.currentBirthDate();
    MaskEdit1->setText(birth.isValid() ? platform::formatDate(birth) : QString());
    // The age is worked out only on a click, so a figure left from the previous client has to go.
    Label17->setText(QStringLiteral("Edad"));
    showPhoto();
}

void TClient::showPhoto()
{
    const QString path = photoPath();
    // A client without a photo file is an ordinary case: the box is emptied and no message
    // appears.
    if (CurrentClientCode.isEmpty() || !QFile::exists(path)) {
        Image1->clear();
        return;
    }
    const platform::PictureResult picture = platform::loadPicture(path);
    if (!picture.ok())
        Messages::error(picture.error, this);
    // Set after a failed load as well, so that the previous client's photo does not stay beside
    // this client's data.
    Image1->setPicture(picture.image);
}

// Starts a reading only for a client with a code above 0 and nothing missing. Each missing item
// gets its own message, so the user learns of all of them in one attempt.
void TClient::DBGrid1DblClick()
{
    if (!m_store.hasCurrent())
        return;
    ClientCode = m_store.currentCode();
    ClientName = m_store.currentName();
    const QStringList missing = m_store.missingForReading();
    for (const QString &text : missing)
        Messages::message(text, this);
    if (ClientCode > 0 && missing.isEmpty())
        m_host.showReading();
}

void TClient::AltasClick()
{
    Image1->clear();
    int code = 0;
    if (const RecordResult added = m_store.addClient(&code); !added)
        return Messages::error(added.error, this);
    ClientCode = code;
    // The new client's photo is named by its own code, never the last one's.
    CurrentClientCode = QString::number(code);
    // The date and the age are not bound to the record, so adding a client does not clear them by
    // itself.
    MaskEdit1->clear();
    Label17->setText(QStringLiteral("Edad"));
    EditNOM->setFocus();
    Confirmar->setEnabled(true);
}

void TClient::showStoreError(const RecordResult &result)
{
    Messages::error(result.error, this);
    // A refused birth date is corrected where it was typed.
    if (!ClientStore::checkBirthDate(MaskEdit1->text()))
        MaskEdit1->setFocus();
}

void TClient::takePostedCode()
{
    // A new client gets its code when it is posted: another program may
    // have taken the one shown.
    ClientCode = m_store.currentCode();
    CurrentClientCode = QString::number(ClientCode);
}

// Passes the birth date text to the store, which may refuse it. Confirmar is enabled before that,
// so after a refusal the user can correct the date and confirm.
void TClient::ModificarClick()
{
    if (!m_store.canModify())
        return;
    Confirmar->setEnabled(true);
    if (const RecordResult modified = m_store.modify(MaskEdit1->text()); !modified)
        return showStoreError(modified);
    takePostedCode();
    EditNOM->setFocus();
}

// The posted flag and the result are judged apart, because an error may come with a record that
// was posted all the same. Then the code is taken, Confirmar is turned off and the message still
// appears. If nothing was posted, the button stays enabled for another try.
void TClient::ConfirmarClick()
{
    bool posted = false;
    const RecordResult confirmed = m_store.confirm(MaskEdit1->text(), &posted);
    if (posted) {
        takePostedCode();
        DBGrid1->setFocus();
        Confirmar->setEnabled(false);
    }
    if (!confirmed)
        showStoreError(confirmed);
}

void TClient::CancelarClick()
{
    Confirmar->setEnabled(false);
    // When the store reports that it dropped changes, the unbound parts (date, age and photo) have
    // to be shown again from the record.
    if (m_store.cancelChanges())
        showCurrentClient();
    DBGrid1->setFocus();
}

// Name and code are read while the record is still current, since after the deletion another
// client, or none, takes its place. The store is also given the photo and report folders; trouble
// with files comes back in fileErrors and is reported apart from the result for the record.
void TClient::BorrarClick()
{
    if (!m_store.hasCurrent())
        return;
    ClientName = m_store.currentName();
    if (!Messages::askYesNo(QStringLiteral("Borrar ") + ClientName, kQuestionAt, this))
        return;
    ClientCode = m_store.currentCode();
    Image1->clear();
    QStringList fileErrors;
    const RecordResult deleted = m_store.deleteCurrentClient(clientFolders(), &fileErrors);
    showErrors(fileErrors);
    if (!deleted)
        Messages::error(deleted.error, this);
    // Runs after success and failure alike. It shows the client that is now current or, if the
    // record remains, brings back the photo cleared above as long as its file exists.
    showCurrentClient();
}

// Works from the text on screen, so an age can be shown before the date is saved. A blank date is
// ignored, while text that is no date gives a message. The age stays in the label until another
// client is shown or added.
void TClient::Label17Click()
{
    if (ClientStore::isBlankDate(MaskEdit1->text()))
        return;
    const std::optional<QDate> birth = platform::parseDate(MaskEdit1->text());
    if (!birth)
        return Messages::error(QStringLiteral("'%1' no es una fecha válida").arg(MaskEdit1->text().trimmed()), this);
    Label17->setText(QStringLiteral("Edad: ") + shared::ageText(*birth, platform::now().date()));
}

// A picture that cannot be loaded leaves the one on screen as it was. A good one is shown first
// and then saved to the client's photo path; without a client code it is only shown.
void TClient::AbrirficheroImagen1Click()
{
    const QString chosen = m_chooser(this, QStringLiteral("Abrir Fichero para Imagen Derecha (formato BMP)"));
    if (chosen.isEmpty())
        return;
    const platform::PictureResult picture = platform::loadPicture(chosen);
    if (!picture.ok())
        return Messages::error(picture.error, this);
    Image1->setPicture(picture.image);
    if (CurrentClientCode.isEmpty())
        return;
    if (const QString error = platform::savePicture(picture.image, photoPath()); !error.isEmpty())
        Messages::error(error, this);
}

// Prints the picture that is in the box, which need not be the one on disk. The practice table has
// to be opened first because the sheet is printed from it as well as from the client's record.
void TClient::Imprimir1Click()
{
    if (!m_store.hasCurrent())
        return;
    if (const RecordResult opened = ProgramTables(m_host.bases()).openPractice(); !opened)
        return Messages::error(opened.error, this);
    shared::ClientSheetLayout layout;
    layout.fixedPhotoBox = true;
    const platform::PictureResult logo = platform::loadPictureIfExists(
        platform::resolvePath(platform::joinPath(m_host.folders().programFolder, QStringLiteral("logo.bmp"))));
    // A logo that fails to load is reported, and the sheet is printed all the same.
    if (!logo.ok())
        Messages::error(logo.error, this);
    layout.logo = logo.image;
    TBases &bases = m_host.bases();
    platform::showPrintResult(shared::printClientSheet(*bases.clients(), *bases.practice(), Image1->picture(),
                                                       m_store.currentNotes(), layout, this),
                              this);
}

// With an empty box the method ends at the message, and the clipboard keeps what it held.
void TClient::Copiaraportapapeles1Click()
{
    if (Image1->isEmpty())
        return Messages::information(QStringLiteral("No hay ninguna imagen (BMP) para pegar al Portapapeles"), this);
    QApplication::clipboard()->setImage(Image1->picture());
}

// Only the display changes; the picture and its file stay. The caption is chosen after the switch,
// so it names what the next click will do: with the photo hidden it reads "Mostrar Foto".
void TClient::OcultarFoto1Click()
{
    Image1->setVisible(!Image1->isVisible());
    OcultarFoto1->setText(Image1->isVisible() ? QStringLiteral("Ocultar Foto") : QStringLiteral("Mostrar Foto"));
}

// The code is taken afresh from the store, because the path depends on it. Code 12 gives "12" and
// that client's file is removed; code 0 gives an empty string, and the method ends before a file
// is touched.
void TClient::Borrar1Click()
{
    if (!Messages::askYesNo(QStringLiteral("Borrar foto"), kQuestionAt, this))
        return;
    Image1->clear();
    ClientCode = m_store.currentCode();
    CurrentClientCode = ClientCode > 0 ? QString::number(ClientCode) : QString();
    if (CurrentClientCode.isEmpty())
        return;
    if (const QString error = shared::removeFile(photoPath()); !error.isEmpty())
        Messages::error(error, this);
}

// A QLabel has no click signal, so the mouse release on the age label is caught here. The grid is
// followed on key release, when the key press has already moved the row. Enter or Escape in the
// grid closes the window. Events not consumed here go on to Form.
bool TClient::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label17 && event->type() == QEvent::MouseButtonRelease) {
        Label17Click();
        return true;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyRelease) {
        pickClient();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == DBGrid1 && (enter || key == Qt::Key_Escape)) {
            close();
            return true;
        }
        // The Enter-key chain of the address fields.
        const std::pair<const char *, const char *> chain[] = {
            {"EditNOM", "EditCARR"}, {"EditCARR", "EditPOB"}, {"EditPRO", "EditNIF"}, {"EditTELF", "EditFAX"}};
        // A matching Enter is consumed, so the dialog does not press a default button as well. The
        // chain has gaps: Enter in EditCARR goes to EditPOB, but EditPOB starts no pair, so its
        // Enter goes on to Form. Each target must be the object name of an existing edit, as the
        // found pointer is used directly.
        for (const auto &[from, to] : chain) {
            if (enter && watched->objectName() == QLatin1String(from)) {
                findChild<QLineEdit *>(QLatin1String(to))->setFocus();
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

platform::Form::UnsavedWork TClient::unsavedWork() const
{
    return m_store.hasPendingChanges() ? UnsavedWork::Changes : UnsavedWork::None;
}

QString TClient::unsavedWorkText() const
{
    return m_store.currentName().trimmed();
}

// ConfirmarClick returns nothing, so the outcome is read from the store: changes that are still
// pending mean the save did not go through.
bool TClient::saveWork()
{
    ConfirmarClick();
    return !m_store.hasPendingChanges();
}

// The store is closed before the dialog ends, whatever the result. The client's code and name are
// left as they were and can still be read afterwards.
void TClient::done(int result)
{
    FormClose();
    Form::done(result);
}

// The button is reset because the same window can be shown again and must then start with nothing
// to confirm.
void TClient::FormClose()
{
    Confirmar->setEnabled(false);
    m_store.close();
}

} // namespace nivo
