#pragma once

#include "kolvar/elements/ElementBands.h"
#include "kolvar/elements/ElementCharts.h"

#include "platform/forms/Form.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;
class QTextEdit;
class QVBoxLayout;

namespace kolvar::elements {

class ElementsHost;
class ReportPage;
class TreatmentPanel;
class TVerMer;

// "Los 5 elementos": one stored reading classified in seven bands and shown
// as organs with a radar chart, element diagrams, organ clocks, emotions,
// diatheses and the client's profile.
class TEle9 : public platform::Form
{
    Q_OBJECT
public:
    enum Page { Organos, Elementos, Horario, Emociones, Diatesis, Perfil, Imprimir };

    explicit TEle9(ElementsHost &host, QWidget *parent = nullptr);

    // Reads the reading (`selectedReading` 1: Tpunt2, 2: Tpunt1) and the
    // pictures, then shows the window modally; a reading or a picture that
    // cannot be read gives its message and the window stays closed.
    void showReading(int selectedReading);
    int selectedReading() const { return SelectedReading; }
    const SideValues &leftValues() const { return m_values.left; }
    const SideValues &rightValues() const { return m_values.right; }
    const ElementColours &colours() const { return m_colours; }

    void FormShow() override;
    void TabbedNotebook1Click(int page);
    // Organs, alterations and radar.
    void Button11Click();
    void Button4Click();
    void CheckBox4Click();
    void CheckBox2Click();
    void CheckBox3Click();
    // Element diagrams: colours, then labels.
    void Button12Click();
    void Button13Click();
    void RadioGroup1Click();
    // Organ clocks: labels, then colours.
    void Button15Click();
    void Button16Click();
    void RadioGroup3Click();
    void Button2Click();
    void diathesisClick(int diathesis); // D1Click .. D5Click
    void Button9Click();
    void Button10Click();
    void Shape15MouseUp(); // restore the colours
    void CheckBox6Click();  // "Puntos aplicación"
    // "Imprimir seleccionado": captures the checked pages, then prints the report.
    void Button24Click();
    // The pop-up prints of the window's picture.
    void Imprimirpantallaproporcional1Click();
    void Imprimirpantallacompleta1Click();
    TreatmentPanel *treatmentPanel() const { return m_points; }
    TVerMer *VerMer() const { return m_verMer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    struct Pictures
    {
        QImage organs;
        QImage elements;
        QImage clock;
        QImage emotions;
    };
    struct Legend
    {
        QList<QLabel *> squares; // by Band
    };

    QWidget *createOrgansPage();
    QWidget *createElementsPage();
    QWidget *createClockPage();
    QWidget *createEmotionsPage();
    QWidget *createDiathesisPage();
    QWidget *createProfilePage();
    Legend createLegend(QWidget *parent, const QStringList &names);
    QLabel *createSquare(QWidget *parent, const QString &name);
    QGroupBox *createModeGroup(const QString &name, QButtonGroup *&buttons);
    // The display modes and the legend that head a page's controls.
    QVBoxLayout *createModeColumn(QWidget *controls, const QString &name, QButtonGroup *&group,
                                  void (TEle9::*click)(), const QStringList &squares, Legend &legend);
    QPushButton *createRestoreButton(QWidget *parent, const char *name);

    bool readPictures(Pictures &pictures);
    void applySettings();
    void showColours();
    void copyLegend(const Legend &legend);
    QColor bandColour(Band band) const;
    QColor sideColour(Side side) const;
    void fill(QImage &image, QPoint seed, const QColor &colour, int passes) const;
    void showPicture(QLabel *label, const QImage &image);
    // The band hint of the organ region at `at` on the body picture.
    void showOrganHint(QPoint at, QPoint global);
    void drawValueLabels(Side side);
    // Moves the shown labels over a picture, each from its home place, clear
    // of each other, the seeds and the picture's own outlines and texts, and
    // writes each in the colour that reads on what lies under it.
    // A label given an area point stays in the region round it.
    struct PictureLabel
    {
        QLabel *label;
        QPoint home;
        std::optional<QPoint> area;
    };
    void arrangeLabels(QLabel *image, const QImage &shown, const InkMap &ink, const QList<PictureLabel> &labels,
                       const QList<QPoint> &seeds);
    void arrangeElementLabels();
    void arrangeClockLabels();
    void labelsBoxClick(Side side);
    void chooseEmotions();
    void showEmotionList(QLabel *label);
    void pickBandColour(Band band);
    void pickSideColour(Side side);
    bool loadText(QTextEdit *edit, const QString &file);
    bool loadGeneralDiathesis();
    bool loadZodiac();
    bool loadBloodGroup();
    // The window's picture with a page showing, after that page's own
    // computations for this reading.
    QImage capturePage(Page page);
    void takeCaptures();
    // Loads a profile text as its button does; none when it cannot.
    std::optional<QStringList> profileLines(bool (TEle9::*load)());
    QList<QStringList> diathesisLines();
    void printScreen(bool proportional);
    bool writeSetting(const QString &section, const QString &key, const QString &value);
    QString settingsPath() const;

    ElementsHost &m_host;
    int SelectedReading = 0;
    ReadingValues m_values;
    ElementColours m_colours;
    ElementSettings m_settings;
    // The element captions' kind: names, or names with sums.
    LabelMode m_captionMode = LabelMode::Code;
    Pictures m_pictures; // as read at the showing
    QImage m_organs;
    QImage m_radar;
    QImage m_elementsRight;
    QImage m_elementsLeft;
    QImage m_clockRight;
    QImage m_clockLeft;
    RegionMap m_regions;
    InkMap m_elementsInk;
    InkMap m_clockInk;
    // The radar canvas keeps its pen colour from one drawing to the next.
    QColor m_radarPen = Qt::black;

    QLabel *DBText1 = nullptr;
    QTabWidget *TabbedNotebook1 = nullptr;
    // Organos
    QLabel *Image8 = nullptr;
    QLabel *Image10 = nullptr;
    QTextEdit *REdit1 = nullptr;
    Legend m_organsLegend;
    QLabel *Shape16 = nullptr;
    QLabel *Shape17 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QSlider *TrackBar1 = nullptr;
    // Elementos
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    Legend m_elementsLegend;
    QButtonGroup *m_radioGroup1 = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QFrame *Panel6 = nullptr; // the treatment-point panel
    TreatmentPanel *m_points = nullptr;
    TVerMer *m_verMer = nullptr;
    // Horario
    QLabel *Image4 = nullptr;
    QLabel *Image6 = nullptr;
    Legend m_clockLegend;
    QButtonGroup *m_radioGroup3 = nullptr;
    QLabel *LFecha = nullptr;
    QLabel *LTime = nullptr;
    QLabel *Ple1 = nullptr;
    QLabel *Vac1 = nullptr;
    QCheckBox *m_clockCycle = nullptr;
    QPushButton *Button1 = nullptr; // "Salir"
    // Emociones
    QLabel *Image7 = nullptr;
    QLabel *Image9 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QListWidget *ListBox2 = nullptr;
    QMap<QLabel *, int> m_emotionLabels; // label -> group
    // Diatesis and Perfil
    QTextEdit *REdit2 = nullptr;
    QList<QPushButton *> m_diathesisButtons; // D1 .. D5
    QTextEdit *REdit4 = nullptr;
    // Imprimir
    ReportPage *m_report = nullptr;
    QString m_printTitle; // the last print's title, kept by the page "Imprimir"
    QString m_reportOwner; // client and reading the captures were taken for
};

} // namespace kolvar::elements
