/*
 * Browses a table of points: the grid moves through the rows, field bindings supply the texts, and
 * the click handler adds the picture, the marker and the group label. The first FormShow binds the
 * controls to the shared data source, and each FormShow then opens the table and shows the current
 * point's picture. Clicks and key releases in the grid end in DBGrid1CellClick, which runs
 * showPicture before it turns the start of the key into a label. m_shownPicture remembers the last
 * picture name, so moving between points on one picture only moves the marker. Closing goes
 * through done, which closes the table.
 */
#include "kolvar/TPuntsAcu.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/ReadOnlyGrid.h"
#include "kolvar/TBases.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kolvar {

namespace {

// Panel1 keeps this margin on every side of the image, so it measures 257 + 2 * 16 = 289 by 355 +
// 2 * 16 = 387 pixels.
const QPoint kImagePlace(16, 16);
const QSize kImageSize(257, 355);
constexpr int kMarkerSize = 15;

QPlainTextEdit *memo(QWidget *parent, const char *name)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

QLabel *caption(QWidget *parent, const char *text)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TPuntsAcu::TPuntsAcu(TBases &bases, const KolvarSettings &settings, QWidget *parent)
    : Form(parent)
    , m_bases(bases)
    , m_points(bases)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("PuntsAcu"));
    setWindowTitle(QStringLiteral("Puntos de acupuntura"));
    setModal(true);
    keepCentredOnScreen();
    m_shownPicture.clear();

    DBText1 = new QLabel(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setWordWrap(true);
    DBGrid1 = readOnlyGrid(this, "DBGrid1");
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumWidth(230);
    // Moving through the rows with the keyboard emits no clicked signal, so eventFilter picks up
    // the key releases of the grid instead.
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::clicked, this, &TPuntsAcu::DBGrid1CellClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TPuntsAcu::DBGrid1CellClick);

    DBText2 = new QLabel(this);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->setWordWrap(true);
    DBMemo1 = memo(this, "DBMemo1");
    DBMemo2 = memo(this, "DBMemo2");
    DBMemo3 = memo(this, "DBMemo3");

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(kImageSize + QSize(2 * kImagePlace.x(), 2 * kImagePlace.y()));
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(kImagePlace, kImageSize));
    Image1->setAlignment(Qt::AlignCenter);
    xpun = new QLabel(Panel1);
    xpun->setObjectName(QStringLiteral("xpun"));
    xpun->resize(kMarkerSize, kMarkerSize);
    // The integer division gives a radius of 7 for the 15-pixel square, which rounds it to nearly
    // a circle.
    xpun->setStyleSheet(QStringLiteral("background-color: red; border-radius: %1px;").arg(kMarkerSize / 2));
    // Image1 and the marker overlap as siblings in Panel1, so the marker has to be on top or the
    // picture would cover it.
    xpun->raise();
    Label6 = caption(this, "");
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setAlignment(Qt::AlignCenter);

    Salir = new QPushButton(QStringLiteral("Salir"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    // Push buttons in a dialog are auto-default, so without this Enter could press Salir and close
    // the window while the user is in the grid.
    Salir->setAutoDefault(false);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);

    auto *left = new QVBoxLayout;
    left->addWidget(DBText1);
    left->addWidget(DBGrid1, 1);
    auto *texts = new QVBoxLayout;
    texts->addWidget(caption(this, "Significado del nombre del punto chino"));
    texts->addWidget(DBText2);
    texts->addWidget(caption(this, "LOCALIZACION"));
    texts->addWidget(DBMemo1, 1);
    texts->addWidget(caption(this, "CARACTERISTICAS"));
    texts->addWidget(DBMemo2, 1);
    texts->addWidget(caption(this, "INDICACIONES"));
    texts->addWidget(DBMemo3, 1);
    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(Label6);
    pictureColumn->addWidget(Panel1);
    pictureColumn->addStretch(1);
    pictureColumn->addWidget(Salir, 0, Qt::AlignRight);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(texts, 1);
    layout->addLayout(pictureColumn);
    resize(900, 520);
}

// Either code of an entry finds its label: 38 and 48 both give "MERIDIANO RIÑON". An entry with a
// single code, such as 50, repeats it in both places. A code outside the table, such as 60, runs
// through the whole search and gives a null string.
QString TPuntsAcu::meridianLabel(int code)
{
    static const struct
    {
        int first;
        int second;
        const char *label;
    } labels[] = {
        {10, 20, "MERIDIANO PULMON"},
        {11, 21, "MERIDIANO LINFATICO"},
        {12, 22, "MERIDIANO INTESTINO GRUESO"},
        {13, 23, "MERIDIANO NERVIOS"},
        {14, 24, "MERIDIANO MAESTRO CORAZON"},
        {15, 25, "MERIDIANO ALERGIAS"},
        {16, 26, "MERIDIANO PARENQUIMA"},
        {17, 27, "MERIDIANO ENDOCRINO-TRIPLE CALENTADOR"},
        {18, 28, "MERIDIANO CORAZON"},
        {19, 29, "MERIDIANO INTESTINO DELGADO"},
        {30, 40, "MERIDIANO BAZO-PANCREAS"},
        {31, 41, "MERIDIANO HIGADO"},
        {32, 42, "MERIDIANO ARTICULACIONES"},
        {33, 43, "MERIDIANO ESTOMAGO"},
        {34, 44, "MERIDIANO TEJIDO CONECTIVO"},
        {35, 45, "MERIDIANO PIEL"},
        {36, 46, "MERIDIANO ADIPOSO-MUSCULAR"},
        {37, 47, "MERIDIANO VESICULA BILIAR"},
        {38, 48, "MERIDIANO RIÑON"},
        {39, 49, "MERIDIANO VEJIGA"},
        {50, 50, "VASO GOBERNADOR (DU MAI)"},
        {51, 51, "VASO CONCEPCION (REN MAI)"},
        {58, 59, "(PUNTO EXTRAORDINARIO)"},
        {61, 62, "MANDIBULA SUPERIOR DERECHA"},
        {63, 64, "MANIDUBLA INFERIOR"},
    };
    for (const auto &entry : labels) {
        if (code == entry.first || code == entry.second)
            return QString::fromUtf8(entry.label);
    }
    return QString();
}

// Must run only once for each window, since a second run would create another model and a second
// binding for every text control.
void TPuntsAcu::bindControls()
{
    platform::DataSource *source = m_bases.pointReferenceSource();
    m_model = new platform::TableModel(source, this);
    m_model->setColumns({{QLatin1String(Field::PointName), QStringLiteral("Nº ref.")},
                         {QLatin1String(Field::ChineseName), QStringLiteral("Nombre chino")}});
    platform::linkCurrentRow(DBGrid1, m_model);
    const struct
    {
        QWidget *control;
        const char *field;
    } bound[] = {{DBText1, Field::Locality},
                   {DBText2, Field::Signs},
                   {DBMemo1, Field::Location},
                   {DBMemo2, Field::Features},
                   {DBMemo3, Field::Uses}};
    for (const auto &item : bound) {
        auto *binding = new platform::FieldBinding(source, QString::fromLatin1(item.field), item.control, item.control);
        binding->setReadOnly(true);
    }
}

void TPuntsAcu::FormShow()
{
    // m_model is null until the first showing, so it also tells whether the controls are bound.
    if (!m_model)
        bindControls();
    // When the table cannot be opened there is no current point to read, so the picture is left
    // alone after the message.
    if (const RecordResult opened = m_points.open(); !opened) {
        platform::Messages::error(opened.error, this);
        return;
    }
    showPicture();
}

// Brings the picture and the marker in line with the current point. An empty table counts as
// success, because there is nothing to load.
bool TPuntsAcu::showPicture()
{
    if (m_points.isEmpty())
        return true;
    const PointEntry point = m_points.current();
    const QString &picture = point.picture;
    // The file is read only when the name changes. An empty name loads nothing but is still
    // remembered, so going from a picture to a point without one and back loads the file again.
    if (picture != m_shownPicture) {
        if (!picture.isEmpty()) {
            const QString path = platform::resolvePath(
                platform::joinPath(m_settings.imageFolder(), picture + QStringLiteral(".JPG")));
            const platform::PictureResult loaded = platform::loadPicture(path);
            // The marker and the label stay with the picture still shown; the
            // next visit to this point tries the picture again.
            if (!loaded.ok()) {
                platform::Messages::error(loaded.error, this);
                return false;
            }
            Image1->setPixmap(QPixmap::fromImage(loaded.image));
        }
        // Reached only after a good load or for an empty name. Setting it before the load would
        // make a failed picture count as shown.
        m_shownPicture = picture;
    }
    // A horizontal place of 0 or less hides both the picture and the marker. The place is that of
    // the marker's top left corner within Panel1, not within the image: 16, 16 lies on the image's
    // own corner.
    const bool shown = point.markerX > 0;
    if (shown)
        xpun->move(point.markerX, point.markerY);
    Image1->setVisible(shown);
    xpun->setVisible(shown);
    return true;
}

// The picture comes first, and a failed load ends the step, so the label never names a new group
// beside the former picture.
void TPuntsAcu::DBGrid1CellClick()
{
    if (!m_points.hasPoint())
        return;
    if (!showPicture())
        return;
    // A key that begins with "38" gives code 38. Spaces around the digits are trimmed for the
    // conversion, while the message quotes the characters as they stand in the key.
    const QString group = m_points.current().key.left(2);
    bool isNumber = false;
    const int code = group.trimmed().toInt(&isNumber);
    if (!isNumber) {
        platform::Messages::error(QStringLiteral("'%1' no es un valor entero válido").arg(group), this);
        return;
    }
    const QString label = meridianLabel(code);
    if (!label.isEmpty())
        Label6->setText(label);
}

bool TPuntsAcu::eventFilter(QObject *watched, QEvent *event)
{
    // By the time the key is released the grid has handled the press and moved its row, so the
    // handler sees the new point. The event is passed on, not consumed.
    if (watched == DBGrid1 && event->type() == QEvent::KeyRelease)
        DBGrid1CellClick();
    return QDialog::eventFilter(watched, event);
}

// QDialog sends Salir, Escape and the close button of the window through done, so the table is
// closed here whichever way the user leaves.
void TPuntsAcu::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TPuntsAcu::FormClose()
{
    m_points.close();
}

} // namespace kolvar
