/*
 * Runs the dialog in which a client's reading is typed in, point by point. FormShow() resets the
 * window state and starts the reading; each Enter in the value edit then goes through
 * eventFilter() to MaxiKeyDown(), which checks, scales and stores the value and moves to the next
 * row. Two charts draw the reading's table, and a click on one jumps to that row. After the last
 * row finishReading() either sends the user back to rows without a value or asks whether to save.
 * m_readingCounter holds the current row counted from 1, while m_typed and goToRow() count from 0.
 */
#include "kolvar/TComm5.h"

#include "kolvar/ClientStore.h"
#include "kolvar/KolvarSettings.h"
#include "kolvar/TBases.h"

#include "platform/chart/Chart.h"
#include "platform/chart/Gauge.h"
#include "platform/formats/Formats.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"

#include "shared/ChartSettingsPanel.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace kolvar {

namespace {

const QString kEndQuestion = QStringLiteral("LECTURA TERMINADA. GRABAR?");
const QString kDiscardQuestion = QStringLiteral("¿Descartar la lectura en curso?");
const QPoint kEndQuestionPlace(350, 50);
const QPoint kStartMarker(137, 184);
// The picture control inside its white panel; markers are placed in panel
// pixels by their left and top edges.
const QRect kPictureRect(16, 16, 257, 355);
constexpr int kMarkerSize = 15;
constexpr int kValueSeries = 1; // "Valor 1", each chart's second series

// The circle is inset by half a pixel and is 14 wide, so it runs from 0.5 to 14.5 and its
// one-pixel outline still fits in the 15 x 15 pixmap without being cut off.
QPixmap markerPixmap()
{
    QPixmap pixmap(kMarkerSize, kMarkerSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::red);
    painter.setBrush(Qt::red);
    painter.drawEllipse(QRectF(0.5, 0.5, kMarkerSize - 1, kMarkerSize - 1));
    return pixmap;
}

QLabel *namedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// buildLayout() has to run before buildCharts(), which puts its pages into Notebook1 and hands the
// charts to m_chartPanel.
TComm5::TComm5(TBases &bases, const KolvarSettings &settings, QWidget *parent)
    : Form(parent)
    , m_bases(bases)
    , m_settings(settings)
    , m_reading(bases)
{
    setObjectName(QStringLiteral("Comm5"));
    setWindowTitle(QStringLiteral("Lectura de puntos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    setAutoFillBackground(true);
    resize(1100, 720);

    buildLayout();
    buildCharts();
    // Once every control the filter tells apart exists.
    for (QObject *watched : {static_cast<QObject *>(Maxi), static_cast<QObject *>(DBChart1),
                             static_cast<QObject *>(DBChart2)})
        watched->installEventFilter(this);
}

void TComm5::buildLayout()
{
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    DBText1 = namedLabel("DBText1", QString(), this);
    QFont big = DBText1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    DBText1->setFont(big);
    // Keeps the heading on the name in the clients' source, so no other code here has to set
    // DBText1.
    new platform::FieldBinding(m_bases.clientsSource(), QLatin1String(Field::Name), DBText1, this);
    top->addWidget(DBText1, 1);
    top->addWidget(new QLabel(QStringLiteral("Lectura nº:"), this));
    Cuenta = namedLabel("Cuenta", QString(), this);
    Cuenta->setFont(big);
    Cuenta->setMinimumWidth(40);
    top->addWidget(Cuenta);
    layout->addLayout(top);

    auto *body = new QHBoxLayout;
    layout->addLayout(body, 1);

    auto *left = new QVBoxLayout;
    body->addLayout(left);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // A plain child widget does not paint its own background by default; without this the white
    // palette colour would not show.
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    // QRect::right() is x + width - 1, here 16 + 257 - 1 = 272, so adding 17 gives a width of 289:
    // the picture with 16 pixels on either side. The height works out the same way: 370 + 17 =
    // 387.
    Panel1->setFixedSize(kPictureRect.right() + 17, kPictureRect.bottom() + 17);
    Image1 = namedLabel("Image1", QString(), Panel1);
    Image1->setGeometry(kPictureRect);
    Image1->setAlignment(Qt::AlignCenter);
    xpun = namedLabel("xpun", QString(), Panel1);
    xpun->setPixmap(markerPixmap());
    xpun->setFixedSize(kMarkerSize, kMarkerSize);
    // Image1 and the marker are siblings inside Panel1, so the marker must lie above the picture
    // to be seen.
    xpun->raise();
    left->addWidget(Panel1);
    left->addWidget(new QLabel(QStringLiteral("Punto"), this));
    Punto = namedLabel("Punto", QString(), this);
    Punto->setFont(big);
    left->addWidget(Punto);
    left->addWidget(new QLabel(QStringLiteral("Localizacion"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFixedWidth(Panel1->width());
    left->addWidget(Memo1, 1);

    auto *right = new QVBoxLayout;
    body->addLayout(right, 1);

    auto *entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Valor"), this));
    Maxi = new QLineEdit(this);
    Maxi->setObjectName(QStringLiteral("Maxi"));
    Maxi->setFont(big);
    Maxi->setFixedWidth(110);
    entry->addWidget(Maxi);
    auto *gaugeColumn = new QVBoxLayout;
    Gauge1 = new platform::Gauge(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setFixedSize(150, 80);
    // The same scale as the value axis of both charts, so gauge and charts can be compared
    // directly.
    Gauge1->setRange(0, ReadingFullScale);
    // Blue below 40, green from 41 to 61, red above 60 (red wins).
    Gauge1->setColorRules({{-1e12, 40, Qt::blue}, {41, 61, Qt::green}, {60, 1e12, Qt::red}});
    gaugeColumn->addWidget(Gauge1);
    Label2 = namedLabel("Label2", QString(), this);
    Label2->setAlignment(Qt::AlignCenter);
    gaugeColumn->addWidget(Label2);
    entry->addLayout(gaugeColumn);
    Button1 = new QPushButton(QStringLiteral("Anular ultimo valor"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    for (QPushButton *button : {Button1, Cancelar}) {
        // Enter belongs to the value edit, never to a default button.
        button->setAutoDefault(false);
        button->setDefault(false);
        entry->addWidget(button);
    }
    // There is nothing to step back to before a first value; MaxiKeyDown() shows the button after
    // each stored value.
    Button1->hide();
    entry->addStretch();
    right->addLayout(entry);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    right->addWidget(Notebook1, 1);

    Label3 = namedLabel("Label3", QStringLiteral("Meridiano"), this);
    Label3->setFont(big);
    right->addWidget(Label3);
    auto *settings = new QHBoxLayout;
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *groupLayout = new QHBoxLayout(group);
    RadioButton1 = new QRadioButton(QStringLiteral("Lineas"), group);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // Set before the toggled signals are connected, so no handler runs while Notebook1 still has
    // no pages. The first page added later becomes the current one, which agrees with this choice.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Barras"), group);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    groupLayout->addWidget(RadioButton1);
    groupLayout->addWidget(RadioButton2);
    settings->addWidget(group);
    shared::ChartSettingsPanel::Options chartOptions;
    chartOptions.section = QStringLiteral("Graf5");
    chartOptions.secondColourOnContextMenu = true;
    m_chartPanel = new shared::ChartSettingsPanel(this, chartOptions);
    settings->addWidget(m_chartPanel);
    settings->addStretch();
    right->addLayout(settings);

    // Hands the keyboard back after a click on an option, so that the user can go on typing values
    // without clicking into the edit.
    for (QRadioButton *button : {RadioButton1, RadioButton2})
        connect(button, &QAbstractButton::released, Maxi, qOverload<>(&QWidget::setFocus));
    connect(m_chartPanel, &shared::ChartSettingsPanel::released, Maxi, qOverload<>(&QWidget::setFocus));

    // A switch makes both buttons emit toggled, one with false and one with true; only the one
    // turned on selects its page. Unlike clicked, toggled also fires when FormShow() sets the
    // button from the stored settings.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(Button1, &QPushButton::clicked, this, &TComm5::Button1Click);
    connect(Cancelar, &QPushButton::clicked, this, &TComm5::CancelarClick);
}

void TComm5::buildCharts()
{
    // Both charts read the table of the running reading through this one model. Its column order
    // matters: the series below are bound by number, 0 for the point name, 1 for the mean and 2
    // for the value.
    m_tpuntSource = new platform::DataSource(m_bases.readingInProgress(), this);
    m_tpuntModel = new platform::TableModel(m_tpuntSource, this);
    m_tpuntModel->setColumns({{QLatin1String(Field::PointName), QStringLiteral("NomA")},
                              {QLatin1String(Field::Mean), QStringLiteral("Teorico")},
                              {QLatin1String(Field::Value), QStringLiteral("Valor 1")}});

    DBChart1 = new platform::Chart(Notebook1);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart2 = new platform::Chart(Notebook1);
    DBChart2->setObjectName(QStringLiteral("DBChart2"));
    for (platform::Chart *chart : {DBChart1, DBChart2}) {
        chart->setTitle(QStringLiteral("GRAFICA RYODORAKU"));
        chart->setAxisRange(0, ReadingFullScale);
        chart->setLabelsRotated(true);
        chart->setLegendVisible(true);
        chart->set3D(false);
        chart->setGradientVisible(true);
        platform::ChartSeries *theoretical =
            chart->addSeries(platform::ChartSeries::Kind::Line, QStringLiteral("Teorico"), QColor(0, 255, 0));
        theoretical->bindModel(m_tpuntModel, 0, 1);
        const auto valueKind = chart == DBChart1 ? platform::ChartSeries::Kind::Line
                                                 : platform::ChartSeries::Kind::Bar;
        // Must stay the second series added to the chart: hit tests ask for kValueSeries, which is
        // 1. Added first, clicks and hovering would be tested against the theoretical line
        // instead.
        platform::ChartSeries *values = chart->addSeries(valueKind, QStringLiteral("Valor 1"), Qt::red);
        values->bindModel(m_tpuntModel, 0, 2);
        if (chart == DBChart1)
            values->setPointMark(platform::ChartSeries::PointMark::Star);
        // The order of the loop fixes the page numbers: lines on page 0, bars on page 1, as
        // RadioButton1Click() and RadioButton2Click() expect.
        Notebook1->addWidget(chart);
    }
    DBChart1->setGradientDirection(platform::ChartOptions::GradientDirection::LeftToRight);
    DBChart2->setGradientDirection(platform::ChartOptions::GradientDirection::BottomToTop);
    m_chartPanel->setCharts({DBChart1, DBChart2});
    auto *otros = new QWidget(Notebook1);
    otros->setObjectName(QStringLiteral("Otros"));
    Notebook1->addWidget(otros);
}

QString TComm5::settingsPath() const
{
    return m_settings.settingsPath();
}

QColor TComm5::windowColor() const
{
    return m_chartPanel->windowColor();
}

const platform::ChartSettings &TComm5::chartSettings() const
{
    return m_chartPanel->settings();
}

// Gives row numbers counted from 1, ready for readingRowName(): with only m_typed[0] and
// m_typed[4] unset the result is 1, 5. A typed 0 counts as a value, since m_typed records the
// entry and not its size.
QList<int> TComm5::rowsWithoutValue() const
{
    QList<int> rows;
    for (int i = 0; i < ReadingPointCount; ++i) {
        if (!m_typed[i])
            rows << i + 1;
    }
    return rows;
}

// The same window can be shown again, so everything left from an earlier reading is reset before
// startReading() runs. Clearing m_shownPicture makes the first point load its picture again, and
// clearing m_typed keeps old entries from counting as unsaved work.
void TComm5::FormShow()
{
    Label3->clear();
    Label2->setText(m_settings.readingScale());
    Gauge1->setValue(0);
    m_readingCounter = 0;
    m_shownPicture.clear();
    m_typed.fill(false);
    m_fillingGaps = false;
    Button1->hide();
    focusMaxi(QStringLiteral("0"));

    // Has to come before the radio buttons are set, because their choice is taken from the loaded
    // Lbar: 1 selects bars, anything else lines.
    m_chartPanel->load(settingsPath(), {DBChart1, DBChart2});
    (chartSettings().Lbar == 1 ? RadioButton2 : RadioButton1)->setChecked(true);

    if (const std::optional<int> style = m_reading.gaugeStyle())
        Gauge1->setStyleCode(*style);

    QString error;
    if (!startReading(&error)) {
        platform::Messages::error(error, this);
        // A reading that did not start takes no values: nothing to stay for.
        QMetaObject::invokeMethod(this, &TComm5::reject, Qt::QueuedConnection);
    }
}

// Opens the point reference first, then starts a reading for the current client with today's date,
// and last shows the first point. The first step that fails ends the sequence with its reason in
// `error`; FormShow() reports it and closes the window.
bool TComm5::startReading(QString *error)
{
    if (const RecordResult opened = m_reading.openPointReference(); !opened) {
        *error = opened.error;
        return false;
    }
    const int code = ClientStore(m_bases).currentCode();
    const RecordResult started = m_reading.start(code, platform::now().date());
    if (code == 0) // nothing to read for: close once the show is over
        QMetaObject::invokeMethod(this, &TComm5::reject, Qt::QueuedConnection);
    if (!started) {
        *error = started.error;
        return false;
    }
    Cuenta->clear();
    Punto->clear();

    // The kind is known only once start() has succeeded; it decides which general picture is shown
    // until a point brings its own.
    const bool freePoints = m_reading.kind() == int(ReadingKind::Free);
    if (!showPicture(QLatin1String(freePoints ? "graf.JPG" : "graf1.JPG"), error))
        return false;

    Maxi->setEnabled(true);
    // A starting place only: showCurrentPoint() below moves the marker on when the first point is
    // found.
    placeMarker(kStartMarker.x(), kStartMarker.y());

    QApplication::beep();
    // Moves the record before showCurrentPoint() reads it, and sets m_readingCounter to 1, without
    // which MaxiKeyDown() would ignore every entry.
    goToRow(0);
    focusMaxi(QStringLiteral("0"));
    return showCurrentPoint(error);
}

// Replaces the picture only after the file has loaded; on failure the former one stays and `error`
// holds the reason. It leaves m_shownPicture alone, which is up to the caller.
bool TComm5::showPicture(const QString &fileName, QString *error)
{
    const QString path =
        platform::resolvePath(platform::joinPath(m_settings.imageFolder(), fileName));
    const platform::PictureResult picture = platform::loadPicture(path);
    if (!picture.ok()) {
        *error = picture.error;
        return false;
    }
    Image1->setPixmap(QPixmap::fromImage(picture.image));
    return true;
}

void TComm5::placeMarker(int left, int top)
{
    xpun->move(left, top);
}

// Selecting the text lets the next key typed replace it, so a preset "0" need not be deleted
// first.
void TComm5::focusMaxi(const QString &text)
{
    Maxi->setText(text);
    Maxi->selectAll();
    Maxi->setFocus();
}

// Takes a row counted from 0 and keeps record and counter in step: row 4 gives counter 5, which is
// also the number displayed. When the move fails, the message is shown here and the counter keeps
// its old value; callers are not told and carry on.
void TComm5::goToRow(int row)
{
    if (const RecordResult moved = m_reading.goToRow(row); !moved) {
        platform::Messages::error(moved.error, this);
        return;
    }
    m_readingCounter = row + 1;
    Cuenta->setText(QString::number(m_readingCounter));
}

// Shows whatever record the reading is on, so goToRow() must come first. For a point that is not
// found only the label changes; picture, location text and marker stay as they were. Returns false
// only when a picture could not be loaded.
bool TComm5::showCurrentPoint(QString *error)
{
    const ReadingPointView point = m_reading.currentPoint();
    Punto->setText(point.label);
    bool ok = true;
    if (point.found) {
        // Neighbouring points may share a picture, which is then not loaded again. The name is
        // remembered only after a successful load, so a failed one is tried again at the next
        // point that uses it.
        if (point.picture != m_shownPicture) {
            ok = showPicture(point.picture + QStringLiteral(".JPG"), error);
            if (ok)
                m_shownPicture = point.picture;
        }
        Memo1->setPlainText(point.location);
        placeMarker(point.marker.x(), point.marker.y());
    }
    Maxi->setFocus();
    return ok;
}

// Takes the typed value through its checks in order: active reading and valid row, whole number,
// not negative, usable scale. Nothing is stored until all have passed, and a rejected entry leaves
// the reading on the same row.
void TComm5::MaxiKeyDown()
{
    if (!m_reading.isActive() || m_readingCounter < 1 || m_readingCounter > ReadingPointCount)
        return;
    // Enter on an empty edit stores 0 and counts as an entry. The edit is cleared after each
    // value, so pressing Enter again without typing gives the next point a 0.
    if (Maxi->text().trimmed().isEmpty())
        Maxi->setText(QStringLiteral("0"));
    bool typedOk = false;
    const long long typed = Maxi->text().trimmed().toLongLong(&typedOk);
    // Text such as "12.5" or a number too large for long long ends here too; the edit keeps it for
    // correction.
    if (!typedOk)
        return platform::Messages::failure(this);
    if (typed < 0) {
        platform::Messages::warning(QStringLiteral("No se admiten valores negativos. Escriba un valor "
                                                   "igual o mayor que 0."),
                                    this);
        return focusMaxi(QStringLiteral("0"));
    }
    bool scaleOk = false;
    // The setting is text and is read again for each value, so it must be checked each time; an
    // empty, non-numeric, zero or negative scale stops the entry.
    const int scale = m_settings.readingScale().trimmed().toInt(&scaleOk);
    if (!scaleOk || scale <= 0) {
        platform::Messages::warning(QStringLiteral("Falta el valor total del índice. Fíjelo en "
                                                   "Configurar, \"Valor Total Indice\", antes de "
                                                   "tomar la lectura."),
                                    this);
        return focusMaxi(QStringLiteral("0"));
    }

    // The row goes in counted from 1, as the counter holds it, so this must happen before
    // goToRow() changes the counter.
    const long long value =
        ReadingInProgress::scaledValue(typed, scale, m_settings.meridianScaling(), m_readingCounter);
    Label2->setText(QString::number(value));
    Gauge1->setValue(double(value));

    const int row = m_readingCounter - 1;
    // On failure the typed text is put back selected, so Enter tries the same value again, and the
    // row is not marked as typed.
    if (!m_reading.storeValue(value, platform::now())) {
        platform::Messages::failure(this);
        return focusMaxi(Maxi->text());
    }
    m_typed[row] = true;
    QApplication::beep();

    // After the end check sent the user back, each value goes on to the
    // next point still without one.
    int next = row + 1;
    if (m_fillingGaps) {
        // With rows 3 and 7 missing, storing row 3 (index 2) starts at index 3 and passes 3, 4 and
        // 5 to stop at 6, which is row 7. If no gap follows, the loop runs to the end and
        // finishReading() looks again from the first row.
        while (next < ReadingPointCount && m_typed[next])
            ++next;
    }
    Button1->show();
    // Passing the last row does not prove that the reading is complete, as a chart click may have
    // skipped rows; finishReading() checks that.
    if (next >= ReadingPointCount)
        return finishReading();
    goToRow(next);
    Maxi->clear();
    // The value is stored; a point that cannot be shown is the handler's
    // plain failure.
    QString error;
    if (!showCurrentPoint(&error))
        platform::Messages::failure(this);
    Maxi->setFocus();
}

// Has two ways out. With rows missing it names them, turns on gap filling, goes to the first one
// and returns with the window open. With all rows typed it asks whether to save, and then closes
// the window whether the answer was yes or no.
void TComm5::finishReading()
{
    QApplication::beep();
    Gauge1->setValue(0);
    Punto->clear();
    Cuenta->clear();
    Maxi->setText(QStringLiteral("0"));

    const QList<int> missing = rowsWithoutValue();
    if (!missing.isEmpty()) {
        QStringList names;
        // The list counts rows from 1, but pointNameAt() is given an index from 0, hence row - 1;
        // readingRowName() takes the row as it is.
        for (int row : missing)
            names << QStringLiteral("%1 (%2)").arg(m_reading.pointNameAt(row - 1), readingRowName(row));
        platform::Messages::warning(QStringLiteral("Faltan valores en estos puntos: %1.\n"
                                                   "La lectura sigue por el primero de ellos.")
                                        .arg(names.join(QStringLiteral(", "))),
                                    this);
        // Stays on until the next FormShow(), so after each further value MaxiKeyDown() skips rows
        // that already have one.
        m_fillingGaps = true;
        goToRow(missing.first() - 1);
        QString error;
        if (!showCurrentPoint(&error))
            platform::Messages::error(error, this);
        return focusMaxi(QStringLiteral("0"));
    }

    if (platform::Messages::askYesNo(kEndQuestion, kEndQuestionPlace, this) && saveReading())
        m_readingCounter = 0;
    QString error;
    // The result is ignored on purpose of the flow: the window closes right after, and a picture
    // that fails to load must not hold that up.
    showPicture(QStringLiteral("graf1.JPG"), &error);
    placeMarker(0, 0);
    reject();
}

bool TComm5::saveReading()
{
    const RecordResult saved = m_reading.save();
    if (!saved)
        platform::Messages::error(saved.error, this);
    return saved.ok;
}

// The counter names the row waiting for input, so the row before it has index counter - 2: at
// counter 5 this goes to index 3 and the counter becomes 4. On row 1 the position stays. Only the
// position changes here; m_typed is left as it is. The button hides itself, so a further step back
// needs a newly stored value first.
void TComm5::Button1Click()
{
    if (m_readingCounter > 1)
        goToRow(m_readingCounter - 2);
    Button1->hide();
    focusMaxi(QStringLiteral("0"));
    QString error;
    if (!showCurrentPoint(&error))
        platform::Messages::error(error, this);
}

void TComm5::CancelarClick()
{
    // Takes the same route as the close button in the title bar, by way of a close event.
    close();
}

// One typed value is enough to count as an unfinished reading, even a 0; a window opened and left
// untouched has nothing to lose.
platform::Form::UnsavedWork TComm5::unsavedWork() const
{
    return std::ranges::any_of(m_typed, std::identity()) ? UnsavedWork::Unfinished : UnsavedWork::None;
}

QString TComm5::unsavedWorkText() const
{
    return kDiscardQuestion;
}

// A point's index in the chart is also its row counted from 0, so it can go straight to goToRow().
// This lets the user retype an earlier value or jump ahead; rows passed over are caught at the end
// by rowsWithoutValue(). Clicks are ignored while no row is current.
void TComm5::chartClicked(int valueIndex)
{
    if (!m_reading.isActive() || m_readingCounter < 1 || valueIndex >= ReadingPointCount)
        return;
    goToRow(valueIndex);
    QString error;
    if (!showCurrentPoint(&error))
        platform::Messages::error(error, this);
}

void TComm5::DBChart1ClickSeries(int valueIndex)
{
    chartClicked(valueIndex);
}

void TComm5::DBChart2ClickSeries(int valueIndex)
{
    chartClicked(valueIndex);
}

// Shows the row name only over a point of the value series; anywhere else the label is emptied.
// Chart points count from 0 and row names from 1, hence the + 1.
void TComm5::chartHovered(platform::Chart *chart, const QPoint &pos)
{
    const platform::ChartHit hit = chart->hitTest(pos, kValueSeries);
    Label3->setText(hit.isValid() && hit.point < ReadingPointCount ? readingRowName(hit.point + 1) : QString());
}

void TComm5::DBChart1MouseMove(const QPoint &pos)
{
    chartHovered(DBChart1, pos);
}

void TComm5::DBChart2MouseMove(const QPoint &pos)
{
    chartHovered(DBChart2, pos);
    Maxi->setFocus();
}

void TComm5::RadioButton1Click()
{
    Notebook1->setCurrentIndex(0);
}

void TComm5::RadioButton2Click()
{
    Notebook1->setCurrentIndex(1);
}

// Watches the value edit and both charts. Enter, on the main keys or the keypad, is used up here
// so that neither the edit nor the dialog acts on it as well; chart events are passed on after
// handling.
bool TComm5::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Maxi && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MaxiKeyDown();
            return true;
        }
    } else if (watched == DBChart1 || watched == DBChart2) {
        auto *chart = static_cast<platform::Chart *>(watched);
        if (event->type() == QEvent::MouseMove) {
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            chart == DBChart1 ? DBChart1MouseMove(pos) : DBChart2MouseMove(pos);
        } else if (event->type() == QEvent::MouseButtonPress) {
            const platform::ChartHit hit =
                chart->hitTest(static_cast<QMouseEvent *>(event)->position(), kValueSeries);
            if (hit.isValid())
                chart == DBChart1 ? DBChart1ClickSeries(hit.point) : DBChart2ClickSeries(hit.point);
        } else if (event->type() == QEvent::Leave) {
            // No further mouse move arrives once the pointer has left, so the last row name would
            // otherwise remain.
            Label3->clear();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog's accept() and reject() both end here, which makes it the one place for the closing
// work. More than one reject() can be queued during a single show, and the visibility test keeps
// FormClose() from running again once the window is hidden.
void TComm5::done(int result)
{
    if (isVisible())
        FormClose();
    QDialog::done(result);
}

// Stores the chart choice as 1 for bars and 0 for lines, the form in which FormShow() reads it
// back, and then closes the reading whether or not it was saved.
void TComm5::FormClose()
{
    m_chartPanel->save(settingsPath(), RadioButton2->isChecked() ? 1 : 0);
    m_reading.close();
}

} // namespace kolvar
