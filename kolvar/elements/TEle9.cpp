#include "kolvar/elements/TEle9.h"

#include "kolvar/elements/ElementProfile.h"
#include "kolvar/elements/ElementsHost.h"
#include "kolvar/elements/ElementsReport.h"
#include "kolvar/elements/ReportPage.h"
#include "kolvar/elements/TVerMer.h"
#include "kolvar/elements/TreatmentPanel.h"

#include "platform/formats/Formats.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/printing/PrintJob.h"
#include "platform/regionfill/FloodFill.h"
#include "platform/rtf/RichTextFile.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace kolvar::elements {

namespace {

const QString kChooseReading = QStringLiteral("Elegir Nombre Consultante y Lectura");
// The clock texts before the page "Horario" works them out.
const QString kClockTime = QStringLiteral("Hora");
const QString kClockFullness = QStringLiteral("Plenitud");
const QString kClockEmptiness = QStringLiteral("Vacio");

// The legend squares of each page, by Band.
const QStringList kOrgansSquares{"Shape6", "Shape2", "Shape1", "Shape3", "Shape5", "Shape4", "Shape7"};
const QStringList kElementsSquares{"Shape13", "Shape8", "Shape11", "Shape9", "Shape12", "Shape10", "Shape14"};
const QStringList kClockSquares{"Shape25", "Shape20", "Shape23", "Shape21", "Shape24", "Shape22", "Shape26"};

// Centres of the emotion words on the stretched picture, by slot: fire
// above, earth right, metal and water below, wood left.
const QPoint kEmotionPlaces[SlotCount] = {{245, 240}, {72, 70},  {160, 20}, {160, 36}, {248, 70}, {210, 258},
                                          {255, 92},  {65, 92},  {260, 160}, {60, 160}, {110, 258}, {75, 240}};

// How far a label over a picture may move from its home to stay clear.
constexpr int LabelRoom = 40;

// A value label's home, just below its seed; an element caption's, above
// its element.
QPoint valueHome(QPoint seed)
{
    return seed + QPoint(-6, 8);
}

QPoint captionHome(const ElementGroup &group)
{
    QPoint centre;
    for (const auto &label : group.labels)
        centre += elementSeed(label.first);
    return centre / int(group.labels.size()) + QPoint(-20, -34);
}

QString clockLabelName(const QString &prefix, int label)
{
    return prefix + QStringLiteral("%1").arg(label, 2, 10, QLatin1Char('0'));
}

// Fill passes: ten leave the band colour nearly pure on the body picture,
// two a lighter tone on the diagrams.
constexpr int OrganPasses = 10;
constexpr int DiagramPasses = 2;

QString decimal(quint32 value)
{
    return QString::number(value);
}

void paintSquare(QLabel *square, const QColor &colour)
{
    square->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour.name()));
}

void setFontColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel *pictureLabel(QWidget *parent, const char *name, QSize size)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(size);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A small label over a picture, at a place of the picture.
QLabel *overLabel(QLabel *picture, const QString &name, QPoint at)
{
    auto *label = new QLabel(picture);
    label->setObjectName(name);
    label->move(at);
    QFont font = label->font();
    font.setPointSize(7);
    font.setBold(true);
    label->setFont(font);
    label->hide();
    return label;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TEle9::TEle9(ElementsHost &host, QWidget *parent)
    : platform::Form(parent), m_host(host), m_colours(defaultColours())
{
    setObjectName(QStringLiteral("Ele9"));
    setWindowTitle(QStringLiteral("Los 5 elementos"));
    auto *layout = new QVBoxLayout(this);
    DBText1 = caption(QString(), this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    layout->addWidget(DBText1);
    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    TabbedNotebook1->addTab(createOrgansPage(), QStringLiteral("Organos"));
    // The treatment panel makes this page taller than small screens.
    auto *elements = new QScrollArea(TabbedNotebook1);
    elements->setObjectName(QStringLiteral("ElementsScroll"));
    elements->setWidgetResizable(true);
    elements->setFrameShape(QFrame::NoFrame);
    elements->setWidget(createElementsPage());
    TabbedNotebook1->addTab(elements, QStringLiteral("Elementos"));
    TabbedNotebook1->addTab(createClockPage(), QStringLiteral("Horario"));
    TabbedNotebook1->addTab(createEmotionsPage(), QStringLiteral("Emociones"));
    TabbedNotebook1->addTab(createDiathesisPage(), QStringLiteral("Diatesis"));
    TabbedNotebook1->addTab(createProfilePage(), QStringLiteral("Perfil"));
    m_report = new ReportPage(TabbedNotebook1);
    connect(m_report, &ReportPage::printRequested, this, &TEle9::Button24Click);
    TabbedNotebook1->addTab(m_report, QStringLiteral("Imprimir"));
    connect(TabbedNotebook1, &QTabWidget::tabBarClicked, this, &TEle9::TabbedNotebook1Click);
    layout->addWidget(TabbedNotebook1);
    // The treatment methods with their help beside the diagrams take the
    // width of a laptop screen.
    resize(1320, 730);
    showColours();

    // PopupMenu1, on the window and its pictures.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto popupItem = [this](const char *name, const QString &text, void (TEle9::*click)()) {
        auto *item = new QAction(text, this);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, click);
        addAction(item);
    };
    popupItem("Imprimirpantallaproporcional1", QStringLiteral("Imprimir pantalla proporcional"),
              &TEle9::Imprimirpantallaproporcional1Click);
    popupItem("Imprimirpantallacompleta1", QStringLiteral("Imprimir pantalla completa"),
              &TEle9::Imprimirpantallacompleta1Click);
}

QLabel *TEle9::createSquare(QWidget *parent, const QString &name)
{
    auto *square = new QLabel(parent);
    square->setObjectName(name);
    square->setFixedSize(18, 18);
    square->setMouseTracking(true);
    square->installEventFilter(this);
    return square;
}

TEle9::Legend TEle9::createLegend(QWidget *parent, const QStringList &names)
{
    Legend legend;
    auto *box = new QWidget(parent);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int b = 0; b < BandCount; ++b) {
        QLabel *square = createSquare(box, names[b]);
        legend.squares << square;
        grid->addWidget(square, b, 0);
        grid->addWidget(new QLabel(bandLegend(allBands[size_t(b)]), box), b, 1);
    }
    parent->layout()->addWidget(box);
    return legend;
}

QGroupBox *TEle9::createModeGroup(const QString &name, QButtonGroup *&buttons)
{
    auto *group = new QGroupBox(this);
    group->setObjectName(name);
    auto *row = new QHBoxLayout(group);
    buttons = new QButtonGroup(group);
    const QStringList items{QStringLiteral("Color"), QStringLiteral("Valor"), QStringLiteral("Etiqueta")};
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], group);
        button->setObjectName(name + QString::number(i));
        buttons->addButton(button, i);
        row->addWidget(button);
    }
    return group;
}

QVBoxLayout *TEle9::createModeColumn(QWidget *controls, const QString &name, QButtonGroup *&group,
                                     void (TEle9::*click)(), const QStringList &squares, Legend &legend)
{
    auto *column = new QVBoxLayout(controls);
    column->addWidget(createModeGroup(name, group));
    connect(group, &QButtonGroup::idClicked, this, click);
    legend = createLegend(controls, squares);
    return column;
}

QPushButton *TEle9::createRestoreButton(QWidget *parent, const char *name)
{
    auto *restore = new QPushButton(QStringLiteral("R"), parent);
    restore->setObjectName(QString::fromLatin1(name));
    restore->setFixedSize(22, 22);
    restore->setStyleSheet(QStringLiteral("border-radius: 11px; border: 1px solid black;"));
    restore->setToolTip(QStringLiteral("Restaurar colores originales"));
    connect(restore, &QPushButton::clicked, this, &TEle9::Shape15MouseUp);
    return restore;
}

QWidget *TEle9::createOrgansPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);

    Image8 = pictureLabel(page, "Image8", QSize(136, 313));
    Image8->installEventFilter(this);
    layout->addWidget(Image8, 0, Qt::AlignTop);

    auto *middle = new QWidget(page);
    auto *column = new QVBoxLayout(middle);
    m_organsLegend = createLegend(middle, kOrgansSquares);
    column->addWidget(createRestoreButton(middle, "Shape15"));
    Label6 = new QLabel(QStringLiteral("0"), middle);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label7 = new QLabel(QStringLiteral("0"), middle);
    Label7->setObjectName(QStringLiteral("Label7"));
    column->addWidget(Label6);
    column->addWidget(Label7);
    column->addWidget(caption(QStringLiteral("Alteraciones"), middle));
    REdit1 = new QTextEdit(middle);
    REdit1->setObjectName(QStringLiteral("REdit1"));
    REdit1->setReadOnly(true);
    column->addWidget(REdit1, 1);
    // The fill's mode and tolerance, kept out of sight.
    ComboBox1 = new QComboBox(middle);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Color (rgb)"), QStringLiteral("Color (hue)"), QStringLiteral("+Light"),
                         QStringLiteral("+Saturation"), QString(), QString()});
    ComboBox1->hide();
    TrackBar1 = new QSlider(Qt::Horizontal, middle);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(0, 100);
    TrackBar1->setValue(30);
    TrackBar1->hide();
    layout->addWidget(middle, 1);

    auto *right = new QWidget(page);
    auto *radarColumn = new QVBoxLayout(right);
    Image10 = pictureLabel(right, "Image10", QSize(Radar::Size, Radar::Size));
    radarColumn->addWidget(Image10);
    auto *options = new QGridLayout;
    CheckBox4 = new QCheckBox(QStringLiteral("Plenitud"), right);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    connect(CheckBox4, &QCheckBox::clicked, this, &TEle9::CheckBox4Click);
    options->addWidget(CheckBox4, 0, 0);
    Shape16 = createSquare(right, QStringLiteral("Shape16"));
    Shape17 = createSquare(right, QStringLiteral("Shape17"));
    CheckBox2 = new QCheckBox(QStringLiteral("Etiquetas"), right);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(QStringLiteral("Etiquetas"), right);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    connect(CheckBox2, &QCheckBox::toggled, this, &TEle9::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TEle9::CheckBox3Click);
    options->addWidget(Shape16, 1, 0);
    options->addWidget(new QLabel(QStringLiteral("Lado derecho"), right), 1, 1);
    options->addWidget(CheckBox2, 1, 2);
    options->addWidget(Shape17, 2, 0);
    options->addWidget(new QLabel(QStringLiteral("Lado izquierdo"), right), 2, 1);
    options->addWidget(CheckBox3, 2, 2);
    radarColumn->addLayout(options);
    radarColumn->addStretch();
    layout->addWidget(right);
    return page;
}

QWidget *TEle9::createElementsPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    const auto diagram = [&](const char *name, const QString &title, const QString &prefix) {
        auto *box = new QVBoxLayout;
        box->addWidget(caption(title, page));
        QLabel *image = pictureLabel(page, name, QSize(245, 245));
        for (const ElementGroup &group : elementGroups()) {
            for (const auto &label : group.labels)
                overLabel(image, prefix + label.second, valueHome(elementSeed(label.first)));
            QLabel *element = overLabel(image, prefix + group.suffix, captionHome(group));
            element->setText(group.name);
            element->show();
        }
        box->addWidget(image);
        top->addLayout(box);
        return image;
    };
    Image1 = diagram("Image1", QStringLiteral("DERECHA"), QStringLiteral("dL_"));
    Image2 = diagram("Image2", QStringLiteral("IZQUIERDA"), QStringLiteral("iL_"));

    auto *controls = new QWidget(page);
    QVBoxLayout *column = createModeColumn(controls, QStringLiteral("RadioGroup1"), m_radioGroup1,
                                           &TEle9::RadioGroup1Click, kElementsSquares, m_elementsLegend);
    CheckBox6 = new QCheckBox(QStringLiteral("Puntos aplicación"), controls);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    connect(CheckBox6, &QCheckBox::clicked, this, &TEle9::CheckBox6Click);
    column->addWidget(CheckBox6);
    column->addStretch();
    top->addWidget(controls);
    layout->addLayout(top);

    Panel6 = new QFrame(page);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFrameShape(QFrame::StyledPanel);
    Panel6->setLayout(new QVBoxLayout);
    m_verMer = new TVerMer(m_host, this);
    m_points = new TreatmentPanel(m_host, *m_verMer, Panel6);
    Panel6->layout()->addWidget(m_points);
    Panel6->hide();
    layout->addWidget(Panel6, 1);
    layout->addStretch();
    return page;
}

QWidget *TEle9::createClockPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    const auto clock = [&](const char *name, const QString &title, const QString &prefix) {
        auto *box = new QVBoxLayout;
        box->addWidget(caption(title, page));
        QLabel *image = pictureLabel(page, name, QSize(313, 313));
        for (int label = 1; label <= SlotCount; ++label)
            overLabel(image, clockLabelName(prefix, label), valueHome(clockSeed(clockLabelSlot(label))));
        box->addWidget(image);
        box->addStretch();
        layout->addLayout(box);
        return image;
    };
    Image4 = clock("Image4", QStringLiteral("Derecha"), QStringLiteral("Ld"));
    Image6 = clock("Image6", QStringLiteral("Izquierda"), QStringLiteral("Li"));

    auto *controls = new QWidget(page);
    QVBoxLayout *column = createModeColumn(controls, QStringLiteral("RadioGroup3"), m_radioGroup3,
                                           &TEle9::RadioGroup3Click, kClockSquares, m_clockLegend);
    column->addWidget(createRestoreButton(controls, "Shape27"));
    column->addWidget(caption(QStringLiteral("FECHA DE EVALUACION:"), controls));
    const auto text = [&](const char *name, const QString &initial) {
        auto *label = new QLabel(initial, controls);
        label->setObjectName(QString::fromLatin1(name));
        column->addWidget(label);
        return label;
    };
    LFecha = text("LFecha", QString());
    LTime = text("LTime", kClockTime);
    Ple1 = text("Ple1", kClockFullness);
    Vac1 = text("Vac1", kClockEmptiness);
    column->addStretch();
    auto *bottom = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Salir"), controls);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    m_clockCycle = new QCheckBox(QStringLiteral("Ciclo Horario"), controls);
    m_clockCycle->setObjectName(QStringLiteral("CheckBox1"));
    bottom->addWidget(Button1);
    bottom->addWidget(m_clockCycle);
    column->addLayout(bottom);
    layout->addWidget(controls);
    return page;
}

QWidget *TEle9::createEmotionsPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);
    const auto side = [&](const char *name, const QString &title, int column, bool right) {
        layout->addWidget(caption(title, page), 0, column);
        QLabel *image = pictureLabel(page, name, QSize(320, 300));
        image->setScaledContents(true);
        // Each word stands beside its meridian's element on the picture.
        for (int g = 0; g < int(emotionGroups().size()); ++g) {
            const EmotionGroup &group = emotionGroups()[g];
            QLabel *label = overLabel(image, right ? group.rightLabel : group.leftLabel,
                                      kEmotionPlaces[slotIndex(group.slot)] - QPoint(55, 7));
            label->setFixedWidth(110);
            label->setAlignment(Qt::AlignCenter);
            label->show();
            label->installEventFilter(this);
            m_emotionLabels.insert(label, g);
        }
        layout->addWidget(image, 1, column);
        auto *list = new QListWidget(page);
        list->setObjectName(QString::fromLatin1(right ? "ListBox1" : "ListBox2"));
        list->setFixedWidth(160);
        // Its place is kept while it is hidden, so the pictures never move.
        QSizePolicy kept = list->sizePolicy();
        kept.setRetainSizeWhenHidden(true);
        list->setSizePolicy(kept);
        list->hide();
        connect(list, &QListWidget::itemDoubleClicked, list, &QWidget::hide);
        layout->addWidget(list, 1, column + 1);
        return std::pair{image, list};
    };
    std::tie(Image7, ListBox1) = side("Image7", QStringLiteral("Lado derecho"), 0, true);
    std::tie(Image9, ListBox2) = side("Image9", QStringLiteral("Lado izquierdo"), 2, false);
    const auto key = [&](const QString &text, const char *colour, int column) {
        auto *label = caption(text, page);
        label->setStyleSheet(QStringLiteral("color: white; background-color: %1; padding: 2px;").arg(QLatin1String(colour)));
        layout->addWidget(label, 2, column, Qt::AlignLeft);
    };
    key(QStringLiteral("EXCESO"), "red", 0);
    key(QStringLiteral("DEFICIT"), "blue", 2);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget *TEle9::createDiathesisPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *buttons = new QHBoxLayout;
    auto *general = new QPushButton(QStringLiteral("Diatesis"), page);
    general->setObjectName(QStringLiteral("Button2"));
    connect(general, &QPushButton::clicked, this, &TEle9::Button2Click);
    buttons->addWidget(general);
    for (int d = 1; d <= 5; ++d) {
        auto *button = new QPushButton(QStringLiteral("D%1").arg(d), page);
        button->setObjectName(QStringLiteral("D%1").arg(d));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, d] { diathesisClick(d); });
        m_diathesisButtons << button;
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    REdit2 = new QTextEdit(page);
    REdit2->setObjectName(QStringLiteral("REdit2"));
    REdit2->setReadOnly(true);
    layout->addWidget(REdit2);
    return page;
}

QWidget *TEle9::createProfilePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *buttons = new QHBoxLayout;
    auto *zodiac = new QPushButton(QStringLiteral("Astrológico"), page);
    zodiac->setObjectName(QStringLiteral("Button9"));
    connect(zodiac, &QPushButton::clicked, this, &TEle9::Button9Click);
    auto *blood = new QPushButton(QStringLiteral("Grupo sanguineo"), page);
    blood->setObjectName(QStringLiteral("Button10"));
    connect(blood, &QPushButton::clicked, this, &TEle9::Button10Click);
    buttons->addWidget(zodiac);
    buttons->addWidget(blood);
    buttons->addStretch();
    layout->addLayout(buttons);
    REdit4 = new QTextEdit(page);
    REdit4->setObjectName(QStringLiteral("REdit4"));
    REdit4->setReadOnly(true);
    layout->addWidget(REdit4);
    return page;
}

QString TEle9::settingsPath() const
{
    return elements::settingsPath(m_host.programFolder());
}

bool TEle9::writeSetting(const QString &section, const QString &key, const QString &value)
{
    platform::IniFile ini(settingsPath());
    if (ini.writeString(section, key, value))
        return true;
    platform::Messages::error(ini.errorString(), this);
    return false;
}

bool TEle9::readPictures(Pictures &pictures)
{
    const auto read = [this](const QString &name, QImage &image) {
        const QString path = platform::resolvePath(platform::joinPath(m_host.imageFolder(), name));
        platform::PictureResult picture = platform::loadPicture(path);
        if (!picture.ok() || picture.image.isNull()) {
            platform::Messages::error(QStringLiteral("No se puede leer la imagen \"%1\": %2").arg(name, picture.error),
                                      this);
            return false;
        }
        image = picture.image.convertToFormat(QImage::Format_RGB888);
        return true;
    };
    const QString organs = m_host.clientSex() == QLatin1String("M") ? QStringLiteral("Organs1.bmp")
                                                                    : QStringLiteral("Organs2.bmp");
    return read(organs, pictures.organs) && read(QStringLiteral("5ele3a.bmp"), pictures.elements)
           && read(QStringLiteral("5ele1.bmp"), pictures.clock) && read(QStringLiteral("5ele2.bmp"), pictures.emotions);
}

void TEle9::showReading(int selectedReading)
{
    SelectedReading = selectedReading;
    platform::Table *table = m_host.loadedReading(selectedReading);
    if (!table) {
        platform::Messages::message(kChooseReading, this);
        return;
    }
    ReadingValues values;
    if (const RecordResult read = readValues(*table, values); !read) {
        platform::Messages::message(read.error, this);
        return;
    }
    platform::Table *clients = m_host.clients();
    const QString owner =
        QStringList{clients && clients->isActive() ? clients->asString(QString::fromLatin1(Field::Code)) : QString(),
                    QString::number(selectedReading), table->asString(QString::fromLatin1(Field::Reading)),
                    values.date, values.time}
            .join(QLatin1Char('/'));
    Pictures pictures;
    if (!readPictures(pictures) || !m_points->load())
        return;
    // Pictures captured for another client or reading never print under this one.
    if (owner != m_reportOwner)
        m_report->clearCaptures();
    m_reportOwner = owner;
    m_values = values;
    m_pictures = pictures;
    exec();
}

void TEle9::FormShow()
{
    TabbedNotebook1->setCurrentIndex(Organos);
    ComboBox1->setCurrentIndex(0);
    applySettings();
    for (QPushButton *button : m_diathesisButtons)
        button->hide();
    // Another client's texts never stay under this one.
    REdit2->clear();
    REdit4->clear();
    platform::Table *clients = m_host.clients();
    DBText1->setText(clients && clients->isActive() ? clients->asString(QString::fromLatin1(Field::Name)) : QString());

    m_organs = m_pictures.organs;
    m_regions = RegionMap(m_pictures.organs, TrackBar1->value() / 100.0);
    m_elementsInk = InkMap(m_pictures.elements);
    m_clockInk = InkMap(m_pictures.clock);
    m_radar = QImage(Radar::Size, Radar::Size, QImage::Format_RGB888);
    m_radar.fill(Qt::white);
    m_radarPen = Qt::black;
    m_clockRight = m_pictures.clock;
    m_clockLeft = m_pictures.clock;
    Image7->setPixmap(QPixmap::fromImage(m_pictures.emotions));
    Image9->setPixmap(QPixmap::fromImage(m_pictures.emotions));
    m_clockCycle->show();
    LFecha->setText(m_values.date);
    // The clock texts are worked out when the page "Horario" is opened.
    LTime->setText(kClockTime);
    Ple1->setText(kClockFullness);
    Vac1->setText(kClockEmptiness);

    Button11Click();
    Button12Click();
    Button13Click();
    Button15Click();
    Button16Click();
    chooseEmotions();
    Button4Click();
    m_points->start(m_values, m_colours.tonify, m_colours.sedate, m_settings.pointColour);
}

void TEle9::CheckBox6Click()
{
    m_points->clearSelection();
    Panel6->setVisible(CheckBox6->isChecked());
    writeSetting(QString::fromLatin1(Settings::Section), QString::fromLatin1(Settings::PointPanel),
                 CheckBox6->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TEle9::done(int result)
{
    // Closing forgets the chosen method; its marks stay until the next showing.
    m_points->clearSelection();
    platform::Form::done(result);
}

void TEle9::applySettings()
{
    const platform::IniFile ini(settingsPath());
    readColours(ini, m_colours);
    m_settings = readSettings(ini);
    m_radioGroup1->button(int(m_settings.elementMode))->setChecked(true);
    m_radioGroup3->button(int(m_settings.clockMode))->setChecked(true);
    CheckBox6->setChecked(m_settings.pointPanel);
    Panel6->setVisible(m_settings.pointPanel);
    CheckBox4->setChecked(m_settings.fullness);
    showColours();
}

void TEle9::showColours()
{
    for (Band band : allBands)
        paintSquare(m_organsLegend.squares[int(band)], bandColour(band));
    paintSquare(Shape16, sideColour(Side::Right));
    paintSquare(Shape17, sideColour(Side::Left));
    setFontColour(CheckBox2, sideColour(Side::Right));
    setFontColour(CheckBox3, sideColour(Side::Left));
}

void TEle9::copyLegend(const Legend &legend)
{
    for (Band band : allBands)
        paintSquare(legend.squares[int(band)], bandColour(band));
}

QColor TEle9::bandColour(Band band) const
{
    return platform::colorFromValue(m_colours.band(band));
}

QColor TEle9::sideColour(Side side) const
{
    return platform::colorFromValue(side == Side::Right ? m_colours.right : m_colours.left);
}

void TEle9::fill(QImage &image, QPoint seed, const QColor &colour, int passes) const
{
    fillRegion(image, seed, colour, passes, platform::FillMode(std::max(0, ComboBox1->currentIndex())),
               TrackBar1->value() / 100.0);
}

void TEle9::showPicture(QLabel *label, const QImage &image)
{
    label->setPixmap(QPixmap::fromImage(image));
}

void TEle9::TabbedNotebook1Click(int page)
{
    if (page == Elementos) {
        Button12Click();
        Button13Click();
    } else if (page == Horario) {
        LTime->setText(m_values.time);
        platform::Table *practice = m_host.practice();
        const int tiempoL = practice && practice->isActive() ? practice->asInteger(QStringLiteral("TiempoL")) : 0;
        const std::optional<int> hour = clockHour(m_values.time, tiempoL);
        if (!hour) {
            platform::Messages::error(QStringLiteral("\"%1\" no es una hora válida").arg(m_values.time.trimmed()), this);
            return;
        }
        if (const auto texts = clockTexts(*hour)) {
            Ple1->setText(texts->first);
            Vac1->setText(texts->second);
        }
    }
}

void TEle9::Button11Click()
{
    REdit1->clear();
    for (const QString &line : alterationLines(m_values))
        REdit1->append(line);
    for (Side side : {Side::Left, Side::Right}) {
        for (int i = 0; i < SlotCount; ++i) {
            const QColor colour = bandColour(bandOf(m_values.side(side)[size_t(i)]));
            for (const QPoint &seed : organSeeds(side, MeridianSlot(i + 1)))
                fill(m_organs, seed, colour, OrganPasses);
        }
    }
    showPicture(Image8, m_organs);
    Button4Click();
}

void TEle9::Button4Click()
{
    QPainter painter(&m_radar);
    QFont font = painter.font();
    font.setPointSize(7);
    painter.setFont(font);
    const QPoint centre(Radar::Centre, Radar::Centre);
    painter.setPen(QPen(m_radarPen, 1, Qt::DotLine));
    const QColor lightRed(255, 191, 191);
    const QColor lightGreen(191, 255, 191);
    for (int b = 0; b < BandCount; ++b) {
        const Band band = allBands[size_t(b)];
        QColor ring;
        if (CheckBox4->isChecked())
            ring = bandColour(band);
        else
            ring = b < 3 ? lightRed : band == Band::N ? lightGreen : QColor(Qt::cyan);
        painter.setBrush(ring);
        const int r = Radar::ringRadii[b];
        painter.drawEllipse(QRect(Radar::Centre - r, Radar::Centre - r, 2 * r, 2 * r));
    }
    painter.setBrush(Qt::white);
    const auto key = [&](Side side, int y, const QString &text) {
        painter.setPen(QPen(sideColour(side), 1, Qt::DotLine));
        painter.drawLine(4, y, 24, y);
        painter.drawText(QRect(25, y - 10, 150, 16), Qt::AlignLeft | Qt::AlignTop, text);
    };
    key(Side::Left, 320, QStringLiteral("Lado izquierdo"));
    key(Side::Right, 340, QStringLiteral("Lado derecho"));
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    for (int i = 1; i <= SlotCount; ++i) {
        const MeridianSlot slot = MeridianSlot(i);
        const QPoint end = Radar::corner(slot, Radar::Radius);
        painter.drawLine(centre, end);
        painter.drawRect(QRect(end - QPoint(2, 2), end + QPoint(2, 2)));
        const QPoint at = end + Radar::labelOffset(slot);
        painter.drawText(QRect(at, QSize(60, 14)), Qt::AlignLeft | Qt::AlignTop, Radar::axisLabel(slot));
    }
    painter.setBrush(Qt::NoBrush);
    for (Side side : {Side::Left, Side::Right}) {
        QPolygon polygon;
        for (int i = 1; i <= SlotCount; ++i)
            polygon << Radar::corner(MeridianSlot(i), Radar::radius(m_values.side(side)[size_t(i - 1)]));
        painter.setPen(QPen(sideColour(side), 2));
        painter.drawPolygon(polygon);
    }
    painter.end();
    m_radarPen = sideColour(Side::Right);
    showPicture(Image10, m_radar);
}

void TEle9::drawValueLabels(Side side)
{
    QPainter painter(&m_radar);
    QFont font = painter.font();
    font.setPointSize(7);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    for (int i = 1; i <= SlotCount; ++i) {
        const int value = m_values.side(side)[size_t(i - 1)];
        const QPoint corner = Radar::corner(MeridianSlot(i), Radar::radius(value));
        if (side == Side::Right) {
            painter.setPen(QPen(m_radarPen, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(corner - QPoint(2, 2), corner + QPoint(2, 2)));
        }
        const QString text = QString::number(value);
        const QRect box(corner, metrics.size(0, text));
        painter.fillRect(box, sideColour(side));
        painter.setPen(labelTextColour(sideColour(side)));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    }
    painter.end();
    showPicture(Image10, m_radar);
}

void TEle9::CheckBox4Click()
{
    writeSetting(QString::fromLatin1(Settings::FullnessSection), QString::fromLatin1(Settings::Fullness),
                 CheckBox4->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Button4Click();
}

void TEle9::CheckBox2Click()
{
    labelsBoxClick(Side::Right);
}

void TEle9::CheckBox3Click()
{
    labelsBoxClick(Side::Left);
}

void TEle9::labelsBoxClick(Side side)
{
    QCheckBox *box = side == Side::Right ? CheckBox2 : CheckBox3;
    QCheckBox *other = side == Side::Right ? CheckBox3 : CheckBox2;
    if (box->isChecked()) {
        drawValueLabels(side);
        return;
    }
    // A redrawing erases both sides' labels, so the other box goes too.
    Button4Click();
    if (other->isChecked())
        other->setChecked(false);
}

void TEle9::Button12Click()
{
    m_elementsRight = m_pictures.elements;
    m_elementsLeft = m_pictures.elements;
    copyLegend(m_elementsLegend);
    for (int i = 0; i < SlotCount; ++i) {
        const QPoint seed = elementSeed(MeridianSlot(i + 1));
        fill(m_elementsRight, seed, bandColour(bandOf(m_values.right[size_t(i)])), DiagramPasses);
        fill(m_elementsLeft, seed, bandColour(bandOf(m_values.left[size_t(i)])), DiagramPasses);
    }
    showPicture(Image1, m_elementsRight);
    showPicture(Image2, m_elementsLeft);
    arrangeElementLabels();
}

void TEle9::Button13Click()
{
    const auto mode = LabelMode(m_radioGroup1->checkedId());
    // "Color" keeps the kind of caption the last mode chose, with the sums of
    // the reading shown.
    if (mode != LabelMode::Colour)
        m_captionMode = mode;
    for (Side side : {Side::Right, Side::Left}) {
        QLabel *image = side == Side::Right ? Image1 : Image2;
        const QString prefix = side == Side::Right ? QStringLiteral("dL_") : QStringLiteral("iL_");
        const SideValues &values = m_values.side(side);
        for (const ElementGroup &group : elementGroups()) {
            image->findChild<QLabel *>(prefix + group.suffix)->setText(elementCaption(group, values, m_captionMode));
            for (const auto &[slot, suffix] : group.labels) {
                auto *label = image->findChild<QLabel *>(prefix + suffix);
                const QString text = valueLabel(values[size_t(slotIndex(slot))], mode);
                label->setText(text);
                label->adjustSize();
                label->setVisible(!text.isEmpty());
            }
        }
        for (const ElementGroup &group : elementGroups())
            image->findChild<QLabel *>(prefix + group.suffix)->adjustSize();
    }
    arrangeElementLabels();
}

void TEle9::arrangeElementLabels()
{
    QList<QPoint> seeds;
    for (int i = 1; i <= SlotCount; ++i)
        seeds << elementSeed(MeridianSlot(i));
    for (Side side : {Side::Right, Side::Left}) {
        QLabel *image = side == Side::Right ? Image1 : Image2;
        const QString prefix = side == Side::Right ? QStringLiteral("dL_") : QStringLiteral("iL_");
        // The values keep nearest their seeds; the wider captions find room after them.
        // The element circles are too small to hold them: they stand beside.
        QList<PictureLabel> labels;
        for (const ElementGroup &group : elementGroups()) {
            for (const auto &[slot, suffix] : group.labels)
                labels.append({image->findChild<QLabel *>(prefix + suffix), valueHome(elementSeed(slot)), {}});
        }
        for (const ElementGroup &group : elementGroups())
            labels.append({image->findChild<QLabel *>(prefix + group.suffix), captionHome(group), {}});
        arrangeLabels(image, side == Side::Right ? m_elementsRight : m_elementsLeft, m_elementsInk, labels, seeds);
    }
}

void TEle9::arrangeClockLabels()
{
    QList<QPoint> seeds;
    for (int i = 1; i <= SlotCount; ++i)
        seeds << clockSeed(MeridianSlot(i));
    for (Side side : {Side::Right, Side::Left}) {
        QLabel *image = side == Side::Right ? Image4 : Image6;
        const QString prefix = side == Side::Right ? QStringLiteral("Ld") : QStringLiteral("Li");
        // Each value stays in its own sector.
        QList<PictureLabel> labels;
        for (int number = 1; number <= SlotCount; ++number) {
            const QPoint seed = clockSeed(clockLabelSlot(number));
            labels.append({image->findChild<QLabel *>(clockLabelName(prefix, number)), valueHome(seed), seed});
        }
        arrangeLabels(image, side == Side::Right ? m_clockRight : m_clockLeft, m_clockInk, labels, seeds);
    }
}

void TEle9::arrangeLabels(QLabel *image, const QImage &shown, const InkMap &ink, const QList<PictureLabel> &labels,
                          const QList<QPoint> &seeds)
{
    QList<QLabel *> placed;
    QList<QRect> wanted;
    QList<QPoint> areas;
    for (const PictureLabel &label : labels) {
        if (!label.label->isHidden()) {
            placed << label.label;
            wanted << QRect(label.home, label.label->size());
            areas << label.area.value_or(QPoint(-1, -1)); // outside: no area
        }
    }
    const QList<QPoint> places = spreadLabels(wanted, {}, seeds, image->rect(), LabelRoom, ink, areas);
    for (int i = 0; i < placed.size(); ++i) {
        placed[i]->move(places[i]);
        setFontColour(placed[i], labelTextColour(averageColour(shown, placed[i]->geometry())));
    }
}

void TEle9::RadioGroup1Click()
{
    writeSetting(QString::fromLatin1(Settings::Section), QString::fromLatin1(Settings::ElementMode),
                 QString::number(m_radioGroup1->checkedId()));
    Button13Click();
}

void TEle9::Button15Click()
{
    const auto mode = LabelMode(m_radioGroup3->checkedId());
    for (Side side : {Side::Right, Side::Left}) {
        QLabel *image = side == Side::Right ? Image4 : Image6;
        const QString prefix = side == Side::Right ? QStringLiteral("Ld") : QStringLiteral("Li");
        for (int number = 1; number <= SlotCount; ++number) {
            auto *label = image->findChild<QLabel *>(clockLabelName(prefix, number));
            const QString text = valueLabel(m_values.side(side)[size_t(slotIndex(clockLabelSlot(number)))], mode);
            label->setText(text);
            label->adjustSize();
            label->setVisible(!text.isEmpty());
        }
    }
    arrangeClockLabels();
}

void TEle9::Button16Click()
{
    copyLegend(m_clockLegend);
    for (int i = 0; i < SlotCount; ++i) {
        const QPoint seed = clockSeed(MeridianSlot(i + 1));
        fill(m_clockRight, seed, bandColour(bandOf(m_values.right[size_t(i)])), DiagramPasses);
        fill(m_clockLeft, seed, bandColour(bandOf(m_values.left[size_t(i)])), DiagramPasses);
    }
    showPicture(Image4, m_clockRight);
    showPicture(Image6, m_clockLeft);
    arrangeClockLabels();
}

void TEle9::RadioGroup3Click()
{
    writeSetting(QString::fromLatin1(Settings::Section), QString::fromLatin1(Settings::ClockMode),
                 QString::number(m_radioGroup3->checkedId()));
    Button15Click();
}

void TEle9::chooseEmotions()
{
    for (auto it = m_emotionLabels.cbegin(); it != m_emotionLabels.cend(); ++it) {
        QLabel *label = it.key();
        const EmotionGroup &group = emotionGroups()[it.value()];
        const bool right = label->objectName() == group.rightLabel;
        const int value = m_values.side(right ? Side::Right : Side::Left)[size_t(slotIndex(group.slot))];
        const Emotion emotion = emotionOf(value);
        label->clear();
        if (emotion == Emotion::None)
            continue;
        setFontColour(label, emotion == Emotion::Excess ? Qt::red : Qt::blue);
        label->setText(group.words[QRandomGenerator::global()->bounded(EmotionLabelWords)]);
    }
}

void TEle9::showEmotionList(QLabel *label)
{
    if (label->text().isEmpty())
        return;
    const EmotionGroup &group = emotionGroups()[m_emotionLabels.value(label)];
    QListWidget *list = label->objectName() == group.rightLabel ? ListBox1 : ListBox2;
    list->clear();
    list->addItems(emotionList(group));
    list->show();
}

bool TEle9::loadText(QTextEdit *edit, const QString &file)
{
    const QString path = platform::resolvePath(platform::joinPath(m_host.textFolder(), file));
    QString error;
    if (platform::loadRichOrPlainText(path, edit->document(), &error))
        return true;
    platform::Messages::error(error, this);
    return false;
}

void TEle9::Button2Click()
{
    loadGeneralDiathesis();
}

bool TEle9::loadGeneralDiathesis()
{
    const bool loaded = loadText(REdit2, diathesisFile(0));
    for (int d : markedDiatheses(m_values))
        m_diathesisButtons[d - 1]->show();
    return loaded;
}

void TEle9::diathesisClick(int diathesis)
{
    loadText(REdit2, diathesisFile(diathesis));
}

void TEle9::Button9Click()
{
    loadZodiac();
}

bool TEle9::loadZodiac()
{
    platform::Table *clients = m_host.clients();
    const QDate birth = clients && clients->isActive() ? clients->asDate(QString::fromLatin1(Field::BirthDate)) : QDate();
    if (!birth.isValid()) {
        QApplication::beep();
        platform::Messages::message(QStringLiteral("Insertar Datos en Fecha Nacimiento (Datos Consultante)!!"), this);
        return false;
    }
    const QString text = platform::formatDate(birth);
    const std::optional<QString> file = zodiacFile(text.mid(0, 2).toInt(), text.mid(3, 2).toInt());
    return file && loadText(REdit4, *file);
}

void TEle9::Button10Click()
{
    loadBloodGroup();
}

bool TEle9::loadBloodGroup()
{
    platform::Table *clients = m_host.clients();
    const QString group =
        clients && clients->isActive() ? clients->asString(QString::fromLatin1(Field::BloodGroup)).trimmed() : QString();
    if (group.isEmpty()) {
        QApplication::beep();
        platform::Messages::message(QStringLiteral("Insertar Datos en Grupo sanguíneo (Datos Consultante)!!"), this);
        return false;
    }
    const std::optional<QString> file = bloodGroupFile(group);
    return file && loadText(REdit4, *file);
}

QImage TEle9::capturePage(Page page)
{
    TabbedNotebook1->setCurrentIndex(page);
    TabbedNotebook1Click(page);
    return grab().toImage();
}

void TEle9::takeCaptures()
{
    if (m_report->isChecked(ReportPage::Grafica))
        m_report->setCapture(Capture::Grafica, m_host.consultationChart());
    const struct
    {
        ReportPage::Box box;
        Page page;
        Capture capture;
    } pages[] = {{ReportPage::Organos, Organos, Capture::Organos},
                 {ReportPage::Elementos, Elementos, Capture::Elementos},
                 {ReportPage::Horario, Horario, Capture::Horarios},
                 {ReportPage::Emociones, Emociones, Capture::Emociones}};
    for (const auto &p : pages) {
        if (m_report->isChecked(p.box))
            m_report->setCapture(p.capture, capturePage(p.page));
    }
}

std::optional<QStringList> TEle9::profileLines(bool (TEle9::*load)())
{
    TabbedNotebook1->setCurrentIndex(Perfil);
    if (!(this->*load)())
        return std::nullopt;
    return ElementsReport::shownLines(*REdit4->document());
}

QList<QStringList> TEle9::diathesisLines()
{
    TabbedNotebook1->setCurrentIndex(Diatesis);
    QList<QStringList> texts;
    if (!loadGeneralDiathesis())
        return texts;
    texts << ElementsReport::shownLines(*REdit2->document());
    for (int d = 1; d <= int(m_diathesisButtons.size()); ++d) {
        if (!m_diathesisButtons[d - 1]->isHidden() && loadText(REdit2, diathesisFile(d)))
            texts << ElementsReport::shownLines(*REdit2->document());
    }
    return texts;
}

void TEle9::Button24Click()
{
    takeCaptures();
    // Texts are gathered first, so a missing birth date or blood group is
    // told before the job starts and that section is left out.
    ReportContent content;
    content.practice = ElementsReport::readFields(m_host.practice(), ElementsReport::practiceFields());
    content.client = ElementsReport::readFields(m_host.clients(), ElementsReport::clientFields());
    content.photo = m_host.consultationPhoto();
    content.captures = m_report->captures();
    if (m_report->isChecked(ReportPage::PerfilAs))
        content.zodiac = profileLines(&TEle9::loadZodiac);
    if (m_report->isChecked(ReportPage::PerfilSan))
        content.bloodGroup = profileLines(&TEle9::loadBloodGroup);
    if (m_report->isChecked(ReportPage::Diatesis))
        content.diatheses = diathesisLines();
    TabbedNotebook1->setCurrentIndex(Imprimir);

    const QString title = ElementsReport::jobTitle(content.client.value(QString::fromLatin1(Field::Name)));
    platform::PrintJob job(title);
    if (!job.begin(m_host.showPrintDialog(), this))
        return platform::showPrintResult(job.result(), this);
    m_printTitle = title;
    ElementsReport(content, ElementsReport::lineFits(job)).print(job);
    platform::showPrintResult(job.finish(), this);
}

void TEle9::Imprimirpantallaproporcional1Click()
{
    printScreen(true);
}

void TEle9::Imprimirpantallacompleta1Click()
{
    printScreen(false);
}

void TEle9::printScreen(bool proportional)
{
    QString title = m_printTitle;
    if (proportional) {
        if (const auto pageTitle = ElementsReport::screenTitle(DBText1->text(), TabbedNotebook1->currentIndex()))
            title = *pageTitle;
    }
    platform::PrintJob job(title);
    if (!job.begin(proportional && m_host.showPrintDialog(), this))
        return platform::showPrintResult(job.result(), this);
    m_printTitle = title;

    // White behind the window and no "Salir" on paper.
    const QPalette face = palette();
    const bool filled = autoFillBackground();
    QPalette white = face;
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    Button1->hide();
    const QImage picture = grab().toImage();
    Button1->show();
    setAutoFillBackground(filled);
    setPalette(face);

    const QRect page(QPoint(), job.pageSize());
    job.painter().drawImage(proportional ? platform::fitToArea(picture.size(), page) : page, picture);
    platform::showPrintResult(job.finish(), this);
}

void TEle9::pickBandColour(Band band)
{
    const std::optional<QColor> chosen = platform::chooseColor(QColor(), bandColour(band));
    if (!chosen)
        return;
    const quint32 value = platform::colorToValue(*chosen);
    platform::IniFile ini(settingsPath());
    if (!writeColour(ini, Settings::bandKey(band), value))
        platform::Messages::error(ini.errorString(), this);
    m_colours.band(band) = value;
    showColours();
    Button11Click();
}

void TEle9::pickSideColour(Side side)
{
    const std::optional<QColor> chosen = platform::chooseColor(QColor(), sideColour(side));
    if (!chosen)
        return;
    const quint32 value = platform::colorToValue(*chosen);
    platform::IniFile ini(settingsPath());
    if (!writeColour(ini, QString::fromLatin1(side == Side::Right ? Settings::Right : Settings::Left), value))
        platform::Messages::error(ini.errorString(), this);
    (side == Side::Right ? m_colours.right : m_colours.left) = value;
    showColours();
}

void TEle9::Shape15MouseUp()
{
    if (!platform::Messages::askYesNo(QStringLiteral("Restaurar colores originales ?? "), std::nullopt, this))
        return;
    const ElementColours defaults = defaultColours();
    m_colours.bands = defaults.bands;
    m_colours.right = defaults.right;
    m_colours.left = defaults.left;
    showColours();
    platform::IniFile ini(settingsPath());
    if (!writeRestoredColours(ini))
        platform::Messages::error(ini.errorString(), this);
    Button11Click();
}

void TEle9::showOrganHint(QPoint at, QPoint global)
{
    QString hint;
    if (const auto region = m_regions.regionAt(at))
        hint = bandHint(bandOf(m_values.side(region->side)[size_t(slotIndex(region->slot))]));
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global, hint, Image8);
}

bool TEle9::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QLabel *>(watched);
    if (!widget)
        return platform::Form::eventFilter(watched, event);
    const int organsBand = m_organsLegend.squares.indexOf(widget);
    const int clockBand = m_clockLegend.squares.indexOf(widget);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (organsBand >= 0)
            Label7->setText(decimal(m_colours.bands[size_t(organsBand)]));
        break;
    case QEvent::ToolTip:
        if (widget == Image8) {
            const auto *help = static_cast<QHelpEvent *>(event);
            showOrganHint(help->pos(), help->globalPos());
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (widget == Image8) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            if (m_organs.rect().contains(at))
                Label6->setText(decimal(platform::colorToValue(m_organs.pixelColor(at))));
            // Qt shows no hint while a button is held, so the press shows it;
            // passed on to the page, the press would hide it again.
            showOrganHint(at, mouse->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (widget == Image8)
            QToolTip::hideText();
        else if (organsBand >= 0 || clockBand >= 0)
            pickBandColour(allBands[size_t(organsBand >= 0 ? organsBand : clockBand)]);
        else if (widget == Shape16 || widget == Shape17)
            pickSideColour(widget == Shape16 ? Side::Right : Side::Left);
        else if (m_emotionLabels.contains(widget))
            showEmotionList(widget);
        break;
    default:
        break;
    }
    return platform::Form::eventFilter(watched, event);
}

} // namespace kolvar::elements
