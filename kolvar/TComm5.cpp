#include "kolvar/TComm5.h"

#include "kolvar/KolvarContext.h"
#include "kolvar/TBases.h"
#include "kolvar/TMenuP.h"

#include "platform/chart/Chart.h"
#include "platform/chart/Gauge.h"
#include "platform/formats/Formats.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/settings/IniFile.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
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
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace kolvar {

namespace {

const QString kGraf5 = QStringLiteral("Graf5");
const QString kEndQuestion = QStringLiteral("LECTURA TERMINADA. GRABAR?");
const QPoint kEndQuestionPlace(350, 50);
const QPoint kStartMarker(137, 184);
// The picture control inside its white panel; markers are placed in panel
// pixels by their left and top edges.
const QRect kPictureRect(16, 16, 257, 355);
constexpr int kMarkerSize = 15;
constexpr int kValueSeries = 1; // "Valor 1", each chart's second series

long long roundQuotient(double numerator, double denominator)
{
    // Whole-number operands divided once: an exact half stays exact, so it
    // goes to the even neighbour as the old arithmetic did.
    return platform::roundHalfEven(numerator / denominator);
}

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

const std::array<double, MeridianCount> &meridianNorms()
{
    static const std::array<double, MeridianCount> norms = {192, 174, 148, 173, 206, 206,
                                                            162, 134, 152, 151, 134, 148};
    return norms;
}

long long scaleToFullScale(long long typed, int readingScale)
{
    if (readingScale > ReadingFullScale) {
        const long long k = roundQuotient(readingScale * 10000.0, ReadingFullScale);
        return roundQuotient(typed * 10000.0, double(k));
    }
    if (readingScale == ReadingFullScale)
        return typed;
    const long long k = roundQuotient(ReadingFullScale * 10000.0, readingScale);
    return roundQuotient(double(typed) * double(k), 10000.0);
}

long long scaleByMeridian(long long value, int row)
{
    const double norm = meridianNorms()[int(readingPointOrder()[row - 1].meridian)];
    if (norm > ReadingFullScale)
        return roundQuotient(value * double(ReadingFullScale), norm);
    if (norm < ReadingFullScale)
        return roundQuotient(value * norm, ReadingFullScale);
    return value;
}

QString readingRowName(int row)
{
    const ReadingPoint &point = readingPointOrder()[row - 1];
    return meridianName(point.meridian) + u' ' + sideWord(point.side);
}

TComm5::TComm5(KolvarContext &context, QWidget *parent)
    : Form(parent)
    , m_context(context)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("Comm5"));
    setWindowTitle(QStringLiteral("Lectura de puntos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    setAutoFillBackground(true);
    resize(1100, 720);

    m_chooseColor = [this](const QColor &custom, const QColor &current) {
        return m_context.MenuP()->chooseChartColor(custom, current);
    };

    buildLayout();
    buildCharts();
    // Controls and charts start in step; later changes go through the handlers.
    CheckBox1Click();
    ScrollBar1Change();
    ScrollBar2Change();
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
    new platform::FieldBinding(m_context.Bases()->DataSource1(), QStringLiteral("NOM"), DBText1, this);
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
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    Panel1->setFixedSize(kPictureRect.right() + 17, kPictureRect.bottom() + 17);
    Image1 = namedLabel("Image1", QString(), Panel1);
    Image1->setGeometry(kPictureRect);
    Image1->setAlignment(Qt::AlignCenter);
    xpun = namedLabel("xpun", QString(), Panel1);
    xpun->setPixmap(markerPixmap());
    xpun->setFixedSize(kMarkerSize, kMarkerSize);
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
    Maxi->installEventFilter(this);
    entry->addWidget(Maxi);
    auto *gaugeColumn = new QVBoxLayout;
    Gauge1 = new platform::Gauge(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setFixedSize(150, 80);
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
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Barras"), group);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    groupLayout->addWidget(RadioButton1);
    groupLayout->addWidget(RadioButton2);
    settings->addWidget(group);
    CheckBox1 = new QCheckBox(QStringLiteral("3D"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    settings->addWidget(CheckBox1);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setRange(1, 100);
    ScrollBar1->setValue(10);
    ScrollBar2 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar2->setObjectName(QStringLiteral("ScrollBar2"));
    ScrollBar2->setRange(270, 360);
    ScrollBar2->setValue(330);
    for (QScrollBar *bar : {ScrollBar1, ScrollBar2}) {
        bar->setMinimumWidth(80);
        settings->addWidget(bar);
        connect(bar, &QScrollBar::sliderReleased, Maxi, qOverload<>(&QWidget::setFocus));
    }
    for (QWidget **target : {&Shape1, &Shape2}) {
        // Framed, so a swatch of the window's own colour stays visible.
        auto *shape = new QFrame(this);
        shape->setFrameShape(QFrame::Box);
        *target = shape;
        shape->setFixedSize(28, 28);
        shape->setAutoFillBackground(true);
        shape->setCursor(Qt::PointingHandCursor);
        shape->installEventFilter(this);
        settings->addWidget(shape);
    }
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape2->setObjectName(QStringLiteral("Shape2"));
    settings->addStretch();
    right->addLayout(settings);

    for (QAbstractButton *button : {static_cast<QAbstractButton *>(RadioButton1), static_cast<QAbstractButton *>(RadioButton2),
                                    static_cast<QAbstractButton *>(CheckBox1)})
        connect(button, &QAbstractButton::released, Maxi, qOverload<>(&QWidget::setFocus));

    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, &TComm5::CheckBox1Click);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TComm5::ScrollBar1Change);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TComm5::ScrollBar2Change);
    connect(Button1, &QPushButton::clicked, this, &TComm5::Button1Click);
    connect(Cancelar, &QPushButton::clicked, this, &TComm5::CancelarClick);
}

void TComm5::buildCharts()
{
    m_tpuntSource = new platform::DataSource(m_context.Bases()->Table2(), this);
    m_tpuntModel = new platform::TableModel(m_tpuntSource, this);
    m_tpuntModel->setColumns({{QStringLiteral("NomA"), QStringLiteral("NomA")},
                              {QStringLiteral("VM"), QStringLiteral("Teorico")},
                              {QStringLiteral("Val2"), QStringLiteral("Valor 1")}});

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
        chart->installEventFilter(this);
        platform::ChartSeries *theoretical =
            chart->addSeries(platform::ChartSeries::Kind::Line, QStringLiteral("Teorico"), QColor(0, 255, 0));
        theoretical->bindModel(m_tpuntModel, 0, 1);
        const auto valueKind = chart == DBChart1 ? platform::ChartSeries::Kind::Line
                                                 : platform::ChartSeries::Kind::Bar;
        platform::ChartSeries *values = chart->addSeries(valueKind, QStringLiteral("Valor 1"), Qt::red);
        values->bindModel(m_tpuntModel, 0, 2);
        if (chart == DBChart1)
            values->setPointMark(platform::ChartSeries::PointMark::Star);
        Notebook1->addWidget(chart);
    }
    DBChart1->setGradientDirection(platform::ChartOptions::GradientDirection::LeftToRight);
    DBChart2->setGradientDirection(platform::ChartOptions::GradientDirection::BottomToTop);
    auto *otros = new QWidget(Notebook1);
    otros->setObjectName(QStringLiteral("Otros"));
    Notebook1->addWidget(otros);
}

QString TComm5::settingsPath() const
{
    return m_context.MenuP()->settingsPath();
}

QColor TComm5::windowColor() const
{
    return palette().color(QPalette::Window);
}

void TComm5::setWindowColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

void TComm5::colorShape(QWidget *shape, const QColor &color)
{
    QPalette pal = shape->palette();
    pal.setColor(QPalette::Window, color);
    shape->setPalette(pal);
}

QList<int> TComm5::rowsWithoutValue() const
{
    QList<int> rows;
    for (int i = 0; i < ReadingPointCount; ++i) {
        if (!m_typed[i])
            rows << i + 1;
    }
    return rows;
}

void TComm5::FormShow()
{
    TMenuP &menu = *m_context.MenuP();
    Label3->clear();
    Label2->setText(menu.readingScale());
    Gauge1->setValue(0);
    m_readingCounter = 0;
    m_shownPicture.clear();
    m_typed.fill(false);
    m_fillingGaps = false;
    Button1->hide();
    focusMaxi(QStringLiteral("0"));

    const platform::IniFile ini(settingsPath());
    m_chartSettings = platform::ChartSettings::load(ini, kGraf5);
    setWindowColor(m_chartSettings.resolveColor(1, windowColor()));
    setWindowColor(m_chartSettings.resolveColor(2, windowColor()));
    (m_chartSettings.Lbar == 1 ? RadioButton2 : RadioButton1)->setChecked(true);
    CheckBox1->setChecked(m_chartSettings.view3D());
    ScrollBar1->setValue(m_chartSettings.depthPercent());
    ScrollBar2->setValue(m_chartSettings.rotation());
    const QColor start = m_chartSettings.resolveColor(1, windowColor());
    const QColor end = m_chartSettings.resolveColor(2, windowColor());
    colorShape(Shape1, start);
    colorShape(Shape2, end);
    for (platform::Chart *chart : {DBChart1, DBChart2}) {
        chart->setGradientStart(start);
        chart->setGradientEnd(end);
    }

    platform::Table *centro = m_context.Bases()->Table6();
    if (centro->isActive())
        Gauge1->setStyleCode(centro->asInteger(QStringLiteral("Indicador")));

    QString error;
    if (!startReading(&error))
        platform::Messages::error(error, this);
}

bool TComm5::startReading(QString *error)
{
    TBases &bases = *m_context.Bases();
    platform::Table *tpunt = bases.Table2();
    platform::Table *tclient = bases.Table3();
    platform::Table *ttt = bases.Table4();
    platform::Table *pbase = bases.Table5();
    auto fail = [error](const platform::Table *table) {
        *error = table->errorString();
        return false;
    };

    if ((!pbase->isActive() && !pbase->open()) || !pbase->setIndexName(QStringLiteral("NOMP")))
        return fail(pbase);
    ttt->close();
    ttt->setTableName(QString::fromLatin1(TableName::Template));
    if (!tpunt->emptyTable())
        return fail(tpunt);
    if (!bases.BatchMove1().execute()) {
        *error = bases.BatchMove1().errorString();
        return false;
    }
    if (!tpunt->isActive() && !tpunt->open())
        return fail(tpunt);
    if (tpunt->recordCount() != ReadingPointCount) {
        *error = QStringLiteral("La plantilla %1 debe tener %2 puntos y tiene %3.")
                     .arg(QString::fromLatin1(TableName::Template))
                     .arg(ReadingPointCount)
                     .arg(tpunt->recordCount());
        return false;
    }

    tclient->close();
    tclient->setIndexName(QStringLiteral("Lect1"));
    if (!tclient->open())
        return fail(tclient);
    tclient->last();
    const int lastReading = tclient->isEmpty() ? 0 : tclient->asInteger(QStringLiteral("lect"));

    platform::Table *clientes = bases.Table1();
    const int code = clientes->isActive() && !clientes->isEmpty() ? clientes->asInteger(QStringLiteral("CODI")) : 0;
    if (code == 0) // nothing to read for: close once the show is over
        QMetaObject::invokeMethod(this, &TComm5::reject, Qt::QueuedConnection);

    const QDate today = m_clock().date();
    tpunt->disableControls();
    bool ok = true;
    for (tpunt->first(); ok && !tpunt->eof(); tpunt->next()) {
        ok = tpunt->edit() && tpunt->setValue(QStringLiteral("Cod_cli"), code)
             && tpunt->setValue(QStringLiteral("Data"), today)
             && tpunt->setValue(QStringLiteral("lect"), lastReading + 1) && tpunt->post();
    }
    if (!ok)
        tpunt->cancel();
    tpunt->first();
    tpunt->enableControls();
    if (!ok)
        return fail(tpunt);
    Cuenta->clear();
    Punto->clear();

    const bool freePoints = tpunt->asInteger(QStringLiteral("Mod")) == int(ReadingKind::Free);
    if (!showPicture(QLatin1String(freePoints ? "graf.JPG" : "graf1.JPG"), error))
        return false;

    Maxi->setEnabled(true);
    placeMarker(kStartMarker.x(), kStartMarker.y());

    QApplication::beep();
    goToRow(0);
    focusMaxi(QStringLiteral("0"));
    return showCurrentPoint(error);
}

bool TComm5::showPicture(const QString &fileName, QString *error)
{
    const QString path =
        platform::resolvePath(platform::joinPath(m_context.MenuP()->imageFolder(), fileName));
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

void TComm5::focusMaxi(const QString &text)
{
    Maxi->setText(text);
    Maxi->selectAll();
    Maxi->setFocus();
}

void TComm5::goToRow(int row)
{
    m_context.Bases()->Table2()->setRow(row);
    m_readingCounter = row + 1;
    Cuenta->setText(QString::number(m_readingCounter));
}

bool TComm5::showCurrentPoint(QString *error)
{
    TBases &bases = *m_context.Bases();
    platform::Table *tpunt = bases.Table2();
    platform::Table *pbase = bases.Table5();
    Punto->setText(tpunt->asString(QStringLiteral("NomA")) + QStringLiteral(" - ")
                   + tpunt->asString(QStringLiteral("Nom_XI")));
    bool ok = true;
    if (pbase->isActive() && pbase->findKey(tpunt->asString(QStringLiteral("NomP")))) {
        const QString picture = pbase->asString(QStringLiteral("DirPic"));
        if (picture != m_shownPicture) {
            ok = showPicture(picture + QStringLiteral(".JPG"), error);
            if (ok)
                m_shownPicture = picture;
        }
        Memo1->setPlainText(pbase->asString(QStringLiteral("LOC")));
        placeMarker(pbase->asInteger(QStringLiteral("xp")), pbase->asInteger(QStringLiteral("yp")));
    }
    Maxi->setFocus();
    return ok;
}

void TComm5::storeValue(long long value)
{
    platform::Table *tpunt = m_context.Bases()->Table2();
    const QDateTime now = m_clock();
    const bool ok = tpunt->edit() && tpunt->setValue(QStringLiteral("Val2"), value)
                    && tpunt->setValue(QStringLiteral("Data"), now.date())
                    && tpunt->setValue(QStringLiteral("Time"), platform::formatTime(now.time()))
                    && tpunt->post();
    if (!ok) {
        const QString reason = tpunt->errorString();
        tpunt->cancel();
        throw std::runtime_error(reason.toStdString());
    }
}

void TComm5::MaxiKeyDown()
{
    platform::Table *tpunt = m_context.Bases()->Table2();
    if (!tpunt->isActive() || m_readingCounter < 1 || m_readingCounter > ReadingPointCount)
        return;
    if (Maxi->text().trimmed().isEmpty())
        Maxi->setText(QStringLiteral("0"));
    bool typedOk = false;
    const long long typed = Maxi->text().trimmed().toLongLong(&typedOk);
    if (!typedOk)
        return platform::Messages::failure(this);
    if (typed < 0) {
        platform::Messages::warning(QStringLiteral("No se admiten valores negativos. Escriba un valor "
                                                   "igual o mayor que 0."),
                                    this);
        return focusMaxi(QStringLiteral("0"));
    }
    bool scaleOk = false;
    const int scale = m_context.MenuP()->readingScale().trimmed().toInt(&scaleOk);
    if (!scaleOk || scale <= 0) {
        platform::Messages::warning(QStringLiteral("Falta el valor total del índice. Fíjelo en "
                                                   "Configurar, \"Valor Total Indice\", antes de "
                                                   "tomar la lectura."),
                                    this);
        return focusMaxi(QStringLiteral("0"));
    }

    long long value = scaleToFullScale(typed, scale);
    if (m_context.MenuP()->meridianScaling())
        value = scaleByMeridian(value, m_readingCounter);
    Label2->setText(QString::number(value));
    Gauge1->setValue(double(value));

    const int row = m_readingCounter - 1;
    const bool stored = platform::Messages::guarded([&] { storeValue(value); }, this);
    if (!stored)
        return focusMaxi(Maxi->text());
    m_typed[row] = true;
    QApplication::beep();

    // After the end check sent the user back, each value goes on to the
    // next point still without one.
    int next = row + 1;
    if (m_fillingGaps) {
        while (next < ReadingPointCount && m_typed[next])
            ++next;
    }
    Button1->show();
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

void TComm5::finishReading()
{
    platform::Table *tpunt = m_context.Bases()->Table2();
    QApplication::beep();
    Gauge1->setValue(0);
    Punto->clear();
    Cuenta->clear();
    Maxi->setText(QStringLiteral("0"));

    const QList<int> missing = rowsWithoutValue();
    if (!missing.isEmpty()) {
        QStringList names;
        for (int row : missing) {
            tpunt->setRow(row - 1);
            names << QStringLiteral("%1 (%2)").arg(tpunt->asString(QStringLiteral("NomA")), readingRowName(row));
        }
        platform::Messages::warning(QStringLiteral("Faltan valores en estos puntos: %1.\n"
                                                   "La lectura sigue por el primero de ellos.")
                                        .arg(names.join(QStringLiteral(", "))),
                                    this);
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
    showPicture(QStringLiteral("graf1.JPG"), &error);
    placeMarker(0, 0);
    reject();
}

bool TComm5::saveReading()
{
    TBases &bases = *m_context.Bases();
    bases.Table3()->close();
    // Rows are appended in record order; sorting the whole history by
    // reading number on reopening would only slow the save down.
    bases.Table3()->setIndexName(QString());
    if (bases.BatchMove2().execute())
        return true;
    platform::Messages::error(bases.BatchMove2().errorString(), this);
    return false;
}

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
    reject();
}

void TComm5::chartClicked(int valueIndex)
{
    if (!m_context.Bases()->Table2()->isActive() || m_readingCounter < 1 || valueIndex >= ReadingPointCount)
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

void TComm5::CheckBox1Click()
{
    const bool on = CheckBox1->isChecked();
    DBChart1->set3D(on);
    DBChart2->set3D(on);
    ScrollBar1->setEnabled(on);
    ScrollBar2->setEnabled(on);
}

void TComm5::ScrollBar1Change()
{
    DBChart1->setDepthPercent(ScrollBar1->value());
    DBChart2->setDepthPercent(ScrollBar1->value());
}

void TComm5::ScrollBar2Change()
{
    DBChart1->setRotation(ScrollBar2->value());
    DBChart2->setRotation(ScrollBar2->value());
}

std::optional<QColor> TComm5::chooseColor(const QString &stored)
{
    const std::optional<quint32> custom = platform::colorValueFromText(stored);
    return m_chooseColor(custom ? platform::colorFromValue(*custom) : QColor(), windowColor());
}

void TComm5::pickGradientColor(int which, bool applyToCharts)
{
    const std::optional<QColor> chosen =
        chooseColor(which == 1 ? m_chartSettings.Color1 : m_chartSettings.Color2);
    if (chosen) {
        setWindowColor(*chosen);
        platform::IniFile ini(settingsPath());
        if (!m_chartSettings.saveColor(ini, kGraf5, which, *chosen))
            platform::Messages::error(ini.errorString(), this);
        colorShape(which == 1 ? Shape1 : Shape2, *chosen);
        if (applyToCharts) {
            for (platform::Chart *chart : {DBChart1, DBChart2}) {
                if (which == 1)
                    chart->setGradientStart(*chosen);
                else
                    chart->setGradientEnd(*chosen);
            }
        }
    }
    Maxi->setFocus();
}

void TComm5::Shape1MouseDown()
{
    pickGradientColor(1, true);
}

void TComm5::Shape2MouseDown()
{
    pickGradientColor(2, true);
}

void TComm5::Shape2ContextPopup()
{
    pickGradientColor(2, false);
}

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
            Label3->clear();
        }
    } else if (watched == Shape1 && event->type() == QEvent::MouseButtonPress) {
        Shape1MouseDown();
        return true;
    } else if (watched == Shape2 && event->type() == QEvent::MouseButtonPress) {
        Shape2MouseDown();
        return true;
    } else if (watched == Shape2 && event->type() == QEvent::ContextMenu) {
        Shape2ContextPopup();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TComm5::done(int result)
{
    if (isVisible())
        FormClose();
    QDialog::done(result);
}

void TComm5::FormClose()
{
    m_chartSettings.Lbar = RadioButton2->isChecked() ? 1 : 0;
    m_chartSettings.D3 = CheckBox1->isChecked() ? 1 : 0;
    m_chartSettings.D2D3 = ScrollBar1->value();
    m_chartSettings.Rot = ScrollBar2->value();
    platform::IniFile ini(settingsPath());
    if (!m_chartSettings.saveNumbers(ini, kGraf5))
        platform::Messages::error(ini.errorString(), this);
    m_context.Bases()->Table2()->close();
}

} // namespace kolvar
