/*
 * Edits one report as rich text in a modal window with menu, tool bar, ruler and status bar. New,
 * opened and host-supplied texts all go through installDocument(), which gives them the same
 * defaults and replaces the old document. Controls and text are tied both ways: SelectionChange()
 * copies the format at the cursor to the controls, and the button handlers write changes back,
 * held off by Updating while the copy runs. FileName and the document's modified flag decide what
 * saving and closing do. m_adjustedFile remembers a damaged file that was opened only in part.
 */
#include "shared/TYEditor.h"

#include "shared/EditorHost.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/printing/PrintJob.h"
#include "platform/rtf/RichTextFile.h"
#include "platform/rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

namespace shared {

// Doubles as the mark for "no file yet": FileSaveClick() then asks for a name, and FormShow()
// opens the start argument only while this name stands.
const QString TYEditor::Untitled = QStringLiteral("Sin Titulo");

namespace {

// Ruler and indents work in points; a point is 4/3 of a screen pixel.
constexpr double RulerAdj = 4.0 / 3.0;
// In pixels. The text margins set in installDocument() and the marker positions on the ruler both
// use it, so the two stay aligned.
constexpr int GutterWid = 6;
// Word processors' default tab stops, half an inch apart.
constexpr qreal TabStopPixels = 48;

const QString FileFilter = QStringLiteral("Rich Text Files (*.RTF *.rtf);;Text Files (*.TXT *.txt)");

// Paragraph indents in points, counted as the old rich-edit control did:
// the first line from the margin, the other lines from the first line.
struct Indents
{
    // Left is relative to first, so a hanging indent has a positive left and a paragraph whose
    // first line is set in has a negative one.
    double first = 0;
    double left = 0;
    double right = 0;
};

// Qt stores the margin of the other lines and the first line's offset from it. A left margin of 48
// pixels with a text indent of -24 gives first = 24 / (4/3) = 18 points and left = 18 points.
// setIndents() is the exact reverse, so the two must change together.
Indents indentsOf(const QTextBlockFormat &format)
{
    return {(format.leftMargin() + format.textIndent()) / RulerAdj, -format.textIndent() / RulerAdj,
            format.rightMargin() / RulerAdj};
}

// Rounds towards zero: 2.9 gives 2 and -0.5 gives 0.
int truncated(double value)
{
    return int(std::trunc(value));
}

QString withoutFolder(const QString &path)
{
    // Both separators count, whatever the system. Without one lastIndexOf() gives -1, so mid(0)
    // returns the whole text, as for the untitled name.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

// Everything up to the last separator: the report folder itself when it
// ends in one, the folder that holds it otherwise.
QString folderPart(const QString &path)
{
    // "/datos/informes/" stays whole and "/datos/informes" becomes "/datos/". Without a separator
    // the part is empty.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return platform::resolvePath(path.left(cut + 1));
}

QFont defaultTextFont()
{
    const QFont application = QApplication::font();
    // Qt reports -1 points for a font that was set in pixels. The size is then converted at 96
    // dots per inch: 16 pixels become 12 points.
    qreal points = application.pointSizeF();
    if (points <= 0)
        points = application.pixelSize() * 72.0 / 96.0;
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    return font;
}

// The locale number of the system's language, as the language items carry.
int systemLanguage()
{
    // Language and country must both match: German in Austria gives 0, which FormCreate() takes as
    // no language to set.
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::German && locale.territory() == QLocale::Germany)
        return TYEditor::German;
    if (locale.language() == QLocale::English && locale.territory() == QLocale::UnitedStates)
        return TYEditor::English;
    if (locale.language() == QLocale::French && locale.territory() == QLocale::France)
        return TYEditor::French;
    return 0;
}

} // namespace

// The ruler's panel: its caption is 100 pairs of a tab and "|", which marks
// the editor's tab stops.
class RulerPanel : public QFrame
{
public:
    explicit RulerPanel(QWidget *parent) : QFrame(parent)
    {
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Sunken);
        setFixedHeight(26);
    }
    // The caption is painted with the same tab distance that installDocument() gives the text. If
    // only one of them changed, the marks would drift away from the real tab stops.
    void setCaption(const QString &caption)
    {
        m_caption = caption;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
        option.setTabStopDistance(TabStopPixels);
        option.setWrapMode(QTextOption::NoWrap);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(GutterWid, height() / 2, width() - GutterWid, height() / 2);
        painter.setPen(palette().color(QPalette::WindowText));
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.7);
        painter.setFont(small);
        painter.drawText(QRectF(GutterWid - 2, 0, width(), height()), m_caption, option);
    }

private:
    QString m_caption;
};

// The order matters: the actions must exist before the tool bar and the menu take them in, and the
// ruler, editor and status panels before the signals are connected, because the handlers use them
// all. FormCreate() comes last, since it fills these parts. The first program argument is only
// remembered here, empty if there is none, and FormShow() opens it.
TYEditor::TYEditor(const EditorHost &host, QWidget *parent)
    : Form(parent)
    , m_host(host)
    , FileName(Untitled)
    , m_startArgument(QCoreApplication::arguments().value(1))
{
    setObjectName(QStringLiteral("YEditor"));
    setModal(true);
    setAcceptDrops(true);
    setSizeGripEnabled(true);
    resize(980, 600);

    createActions();
    createToolBar();

    Ruler = new RulerPanel(this);
    Ruler->setObjectName(QStringLiteral("Ruler"));
    const auto makeMarker = [this](const char *name, const QString &glyph) {
        auto *marker = new QLabel(glyph, Ruler);
        marker->setObjectName(QString::fromLatin1(name));
        marker->setFixedSize(10, 10);
        marker->setAlignment(Qt::AlignCenter);
        marker->setCursor(Qt::SizeHorCursor);
        // The labels do not move by themselves; their mouse events come to eventFilter() and on to
        // markerEvent().
        marker->installEventFilter(this);
        return marker;
    };
    FirstInd = makeMarker("FirstInd", QStringLiteral("\u25BC"));
    LeftInd = makeMarker("LeftInd", QStringLiteral("\u25B2"));
    RightInd = makeMarker("RightInd", QStringLiteral("\u25B2"));

    Editor = new QTextEdit(this);
    Editor->setObjectName(QStringLiteral("Editor"));
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setAcceptRichText(true);
    // Drags over the text arrive at the viewport, not at the editor widget. Filtering there lets
    // dropFiles() open a dropped file before the editor would insert it as text.
    Editor->viewport()->installEventFilter(this);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // The panels' widths were made for the old 8-point window font.
    QFont panelFont = StatusBar->font();
    panelFont.setPointSizeF(8);
    StatusBar->setFont(panelFont);
    const auto makePanel = [this](const char *name, int width, Qt::Alignment alignment) {
        auto *panel = new QLabel(StatusBar);
        panel->setObjectName(QString::fromLatin1(name));
        panel->setFixedWidth(width);
        panel->setAlignment(alignment | Qt::AlignVCenter);
        StatusBar->addWidget(panel);
        return panel;
    };
    PositionPanel = makePanel("PositionPanel", 120, Qt::AlignLeft);
    ModifiedPanel = makePanel("ModifiedPanel", 60, Qt::AlignHCenter);
    SparePanel = makePanel("SparePanel", 50, Qt::AlignLeft);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(createMenu());
    layout->addWidget(StandardToolBar);
    layout->addWidget(Ruler);
    layout->addWidget(Editor, 1);
    layout->addWidget(StatusBar);


    // Moving the cursor and changing the format both refresh the controls. The edit commands also
    // follow the clipboard, because another program can change what may be pasted.
    connect(Editor, &QTextEdit::cursorPositionChanged, this, &TYEditor::SelectionChange);
    connect(Editor, &QTextEdit::currentCharFormatChanged, this, &TYEditor::SelectionChange);
    connect(Editor, &QTextEdit::selectionChanged, this, &TYEditor::updateEditCommands);
    connect(Editor, &QTextEdit::undoAvailable, this, &TYEditor::updateEditCommands);
    connect(Editor, &QTextEdit::textChanged, this, &TYEditor::RichEditChange);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TYEditor::updateEditCommands);

    FormCreate();
}

void TYEditor::createActions()
{
    FileNew = addCommand("FileNew", QStringLiteral("&Nuevo"), QKeySequence(Qt::CTRL | Qt::Key_N),
                         QStringLiteral("Nuevo"));
    FileOpen = addCommand("FileOpen", QStringLiteral("&Abrir..."), QKeySequence(Qt::CTRL | Qt::Key_O),
                          QStringLiteral("Abrir"));
    FileSave = addCommand("FileSave", QStringLiteral("&Guardar"), QKeySequence(Qt::CTRL | Qt::Key_S),
                          QStringLiteral("Guardar"));
    FileSaveAs = addCommand("FileSaveAs", QStringLiteral("Guardar &Como..."), {}, {});
    FilePrint = addCommand("FilePrint", QStringLiteral("&Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_P),
                           QStringLiteral("Imprimir"));
    FileExit = addCommand("FileExit", QStringLiteral("&Salir"), QKeySequence(Qt::ALT | Qt::Key_X), {});
    EditUndo = addCommand("EditUndo", QStringLiteral("&Deshacer"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                          QStringLiteral("Deshacer"));
    EditCut = addCommand("EditCut", QStringLiteral("&Cortar"), QKeySequence(Qt::CTRL | Qt::Key_X),
                         QStringLiteral("Cortar"));
    EditCopy = addCommand("EditCopy", QStringLiteral("C&opiar"), QKeySequence(Qt::CTRL | Qt::Key_C),
                          QStringLiteral("Copiar"));
    EditPaste = addCommand("EditPaste", QStringLiteral("&Pegar"), QKeySequence(Qt::CTRL | Qt::Key_V),
                           QStringLiteral("Pegar"));
    EditFont = addCommand("EditFont", QStringLiteral("&Fuente..."), {}, {});

    connect(FileNew, &QAction::triggered, this, &TYEditor::FileNewClick);
    connect(FileOpen, &QAction::triggered, this, &TYEditor::FileOpenClick);
    connect(FileSave, &QAction::triggered, this, &TYEditor::FileSaveClick);
    connect(FileSaveAs, &QAction::triggered, this, &TYEditor::FileSaveAsClick);
    connect(FilePrint, &QAction::triggered, this, &TYEditor::FilePrintClick);
    connect(FileExit, &QAction::triggered, this, &TYEditor::FileExitClick);
    connect(EditUndo, &QAction::triggered, this, [this] { Editor->undo(); });
    connect(EditCut, &QAction::triggered, this, [this] { Editor->cut(); });
    connect(EditCopy, &QAction::triggered, this, [this] { Editor->copy(); });
    connect(EditPaste, &QAction::triggered, this, [this] { Editor->paste(); });
    connect(EditFont, &QAction::triggered, this, &TYEditor::SelectFont);

    BoldButton = addStyleButton("BoldButton", QStringLiteral("Negrita"));
    ItalicButton = addStyleButton("ItalicButton", QStringLiteral("Cursiva"));
    UnderlineButton = addStyleButton("UnderlineButton", QStringLiteral("Subrayado"));
    BulletsButton = addStyleButton("BulletsButton", QStringLiteral("Viñetas"));
    // triggered is sent for a user's action but not for setChecked(), so SelectionChange() can set
    // the ticks without running these handlers.
    connect(BoldButton, &QAction::triggered, this, &TYEditor::BoldButtonClick);
    connect(ItalicButton, &QAction::triggered, this, &TYEditor::ItalicButtonClick);
    connect(UnderlineButton, &QAction::triggered, this, &TYEditor::UnderlineButtonClick);
    connect(BulletsButton, &QAction::triggered, this, &TYEditor::BulletsButtonClick);

    // An action group is exclusive by default, so ticking one alignment clears the other two. The
    // tags are the indices of the table in AlignButtonClick(): 0 left, 1 right, 2 centre.
    auto *alignment = new QActionGroup(this);
    const auto addAlign = [&](const char *name, const QString &hint, int tag) {
        QAction *button = addStyleButton(name, hint);
        button->setData(tag);
        alignment->addAction(button);
        connect(button, &QAction::triggered, this, [this, tag] { AlignButtonClick(tag); });
        return button;
    };
    LeftAlign = addAlign("LeftAlign", QStringLiteral("Alinear a la izquierda"), 0);
    RightAlign = addAlign("RightAlign", QStringLiteral("Alinear a la derecha"), 1);
    CenterAlign = addAlign("CenterAlign", QStringLiteral("Centrar"), 2);
}

// Without a hint the tool tip is the caption less its "&", so "Guardar &Como..." shows as "Guardar
// Como...", and the status tip stays empty. Adding the action to the window keeps its shortcut
// working wherever the focus is inside it.
QAction *TYEditor::addCommand(const char *name, const QString &caption, const QKeySequence &shortcut,
                              const QString &hint)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setToolTip(hint.isEmpty() ? QString(caption).remove(u'&') : hint);
    action->setStatusTip(hint);
    addAction(action);
    return action;
}

QAction *TYEditor::addStyleButton(const char *name, const QString &hint)
{
    QAction *button = addCommand(name, hint, {}, hint);
    button->setCheckable(true);
    return button;
}

QMenuBar *TYEditor::createMenu()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));
    QMenu *file = bar->addMenu(QStringLiteral("&Archivo"));
    file->addActions({FileNew, FileOpen, FileSave, FileSaveAs});
    file->addSeparator();
    file->addAction(FilePrint);
    file->addSeparator();
    file->addAction(FileExit);
    QMenu *edit = bar->addMenu(QStringLiteral("&Edicion"));
    edit->addAction(EditUndo);
    edit->addSeparator();
    edit->addActions({EditCut, EditCopy, EditPaste});
    edit->addSeparator();
    edit->addAction(EditFont);

    // No resource module is shipped, so the language menu stays hidden.
    LanguageMenu = bar->addMenu(QStringLiteral("&Language"));
    LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    LanguageMenu->menuAction()->setVisible(false);
    LanguageItems = new QActionGroup(this);
    // The ticks are set by LanguageClick() alone. An exclusive group would not allow the state in
    // which no language is ticked.
    LanguageItems->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    const std::pair<const char *, int> items[] = {
        {"&English", English}, {"&French", French}, {"&German", German}};
    for (const auto &[caption, tag] : items) {
        QAction *item = LanguageMenu->addAction(QString::fromLatin1(caption));
        item->setCheckable(true);
        item->setData(tag);
        LanguageItems->addAction(item);
        // The tag is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        connect(item, &QAction::triggered, this, [this, tag = tag] { LanguageClick(tag); });
    }
    return bar;
}

void TYEditor::createToolBar()
{
    StandardToolBar = new QToolBar(this);
    StandardToolBar->setObjectName(QStringLiteral("StandardToolBar"));
    StandardToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    StandardToolBar->addActions({FileNew, FileOpen, FileSave, FilePrint});
    StandardToolBar->addSeparator();
    StandardToolBar->addActions({EditCut, EditCopy, EditPaste, EditUndo});
    StandardToolBar->addSeparator();

    FontName = new QFontComboBox(StandardToolBar);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setToolTip(QStringLiteral("Fuente"));
    FontName->setFixedWidth(150);
    StandardToolBar->addWidget(FontName);
    FontSize = new QLineEdit(StandardToolBar);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setToolTip(QStringLiteral("Tamaño de la fuente"));
    FontSize->setFixedWidth(34);
    StandardToolBar->addWidget(FontSize);
    const auto makeStep = [this](const char *name, Qt::ArrowType arrow, int step) {
        auto *button = new QToolButton(StandardToolBar);
        button->setObjectName(QString::fromLatin1(name));
        button->setArrowType(arrow);
        button->setFixedSize(16, 11);
        connect(button, &QToolButton::clicked, this, [this, step] { stepFontSize(step); });
        return button;
    };
    SizeUp = makeStep("SizeUp", Qt::UpArrow, 1);
    SizeDown = makeStep("SizeDown", Qt::DownArrow, -1);
    auto *upDown = new QWidget(StandardToolBar);
    upDown->setObjectName(QStringLiteral("UpDown1"));
    auto *upDownLayout = new QVBoxLayout(upDown);
    upDownLayout->setContentsMargins(0, 0, 0, 0);
    upDownLayout->setSpacing(0);
    upDownLayout->addWidget(SizeUp);
    upDownLayout->addWidget(SizeDown);
    StandardToolBar->addWidget(upDown);
    StandardToolBar->addSeparator();

    // Puts a short letter on the button in the style it stands for. The full word stays in the
    // tool tip and status tip, which addCommand() set separately from the caption.
    const auto styleText = [](QAction *button, const QString &text, auto style) {
        button->setText(text);
        QFont font = button->font();
        style(font);
        button->setFont(font);
    };
    styleText(BoldButton, QStringLiteral("N"), [](QFont &f) { f.setBold(true); });
    styleText(ItalicButton, QStringLiteral("K"), [](QFont &f) { f.setItalic(true); });
    styleText(UnderlineButton, QStringLiteral("S"), [](QFont &f) { f.setUnderline(true); });
    StandardToolBar->addActions({BoldButton, ItalicButton, UnderlineButton});
    StandardToolBar->addSeparator();
    LeftAlign->setText(QStringLiteral("Izq."));
    CenterAlign->setText(QStringLiteral("Centro"));
    RightAlign->setText(QStringLiteral("Der."));
    StandardToolBar->addActions({LeftAlign, CenterAlign, RightAlign});
    StandardToolBar->addSeparator();
    BulletsButton->setText(QStringLiteral("\u2022"));
    StandardToolBar->addAction(BulletsButton);

    // The font box also signals when SelectionChange() sets it, hence the Updating flag.
    // textEdited is sent only for typing, so stepFontSize() has to call FontSizeChange() itself.
    connect(FontName, &QFontComboBox::currentFontChanged, this, &TYEditor::FontNameChange);
    connect(FontSize, &QLineEdit::textEdited, this, &TYEditor::FontSizeChange);
}

// Each dialog is built at its first use and then kept, so the start folder applies only once and
// the dialog afterwards stays where the user left it. The reference to the pointer stores the new
// dialog in the right member.
QFileDialog *TYEditor::fileDialog(bool save)
{
    QFileDialog *&dialog = save ? SaveDialog : OpenDialog;
    if (dialog)
        return dialog;
    dialog = new QFileDialog(this, save ? QStringLiteral("Guardar como") : QStringLiteral("Abrir"));
    dialog->setObjectName(save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The overwrite question is the editor's own.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, save);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilter(FileFilter);
    dialog->setDirectory(m_dialogFolder);
    return dialog;
}

QFontDialog *TYEditor::fontDialog()
{
    if (!FontDialog1) {
        FontDialog1 = new QFontDialog(this);
        FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
        FontDialog1->setOption(QFontDialog::DontUseNativeDialog);
    }
    return FontDialog1;
}

// The folder must be set before the first fileDialog() call, which copies it into the dialog. The
// ruler gets 100 marks at 48 pixels each, enough for a width of 4800 pixels.
void TYEditor::FormCreate()
{
    m_dialogFolder = folderPart(m_host.reportFolder());
    QString caption;
    for (int tick = 0; tick < 100; ++tick)
        caption += QStringLiteral("\t|");
    Ruler->setCaption(caption);
    resetDocument();
    SetFileName(Untitled);
    if (const int language = systemLanguage())
        LanguageClick(language);
}

void TYEditor::FormShow()
{
    // Setting the same name again rebuilds the title with the host's current product word.
    SetFileName(FileName);
    SelectionChange();
    RichEditChange();
    Editor->setFocus();
    // The start argument never takes the place of a document the host gave.
    if (FileName == Untitled && !m_startArgument.isEmpty()
        && QFileInfo(platform::resolvePath(m_startArgument)).isFile())
        PerformFileOpen(m_startArgument);
}

bool TYEditor::isModified() const
{
    return Editor->document()->isModified();
}

// For the host's use. If reading fails, the former text, name and modified flag stay as they were.
// Nothing is asked about unsaved changes here, so the caller has to settle that first.
bool TYEditor::loadFromFile(const QString &path)
{
    if (!readInto(path))
        return false;
    SetFileName(path);
    setNotModified();
    return true;
}

// The path is only a name at this point: no file is read or created. The text counts as unmodified
// and cannot be undone, so closing at once stores nothing, and the first save writes to that path.
void TYEditor::startDocument(const QString &path, const QStringList &lines)
{
    auto *document = new QTextDocument(Editor);
    document->setPlainText(lines.join(u'\n'));
    installDocument(document);
    SetFileName(path);
    setNotModified();
}

// A fresh document with the editor's defaults; the old one is deleted.
void TYEditor::resetDocument()
{
    installDocument(new QTextDocument(Editor));
}

// Gives the document the editor's defaults and shows it in place of the
// old one, which the editor deletes.
void TYEditor::installDocument(QTextDocument *document)
{
    document->setDefaultFont(defaultTextFont());
    QTextOption option = document->defaultTextOption();
    option.setTabStopDistance(TabStopPixels);
    document->setDefaultTextOption(option);
    // The formatting rectangle: 6 pixels off the left and right edges.
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setLeftMargin(GutterWid);
    frame.setRightMargin(GutterWid);
    document->rootFrame()->setFrameFormat(frame);
    // Setting the frame format above is itself an undoable change that marks the document
    // modified. Clearing both afterwards keeps the user from undoing the margins and a new text
    // from asking to be saved.
    document->clearUndoRedoStacks();
    document->setModified(false);
    // The mark belongs to the former document. readInto() sets it again, if needed, after this
    // call.
    m_adjustedFile.clear();
    // QTextEdit deletes its former document only when it is that document's parent, so a document
    // passed in here must be created with Editor as its parent.
    Editor->setDocument(document);
    Editor->setReadOnly(false);
    // The new document's format, undo state and cursor differ from the old one's, so the controls
    // are refreshed by hand instead of relying on the editor's signals.
    SelectionChange();
    updateEditCommands();
}

bool TYEditor::readInto(const QString &path)
{
    // Read aside first, so that a file that fails leaves the editor as it was.
    auto document = std::make_unique<QTextDocument>(Editor);
    const QString resolved = platform::resolvePath(path);
    QString error;
    QString adjusted;
    if (!platform::loadRichOrPlainText(resolved, document.get(), &error, &adjusted)) {
        platform::Messages::error(error, this);
        return false;
    }
    // Ownership passes from the pointer to the editor here; on the failure path above the pointer
    // deletes the half-read document.
    installDocument(document.release());
    if (!adjusted.isEmpty()) {
        // This must come after installDocument(), which clears the mark. The resolved path is
        // stored because saving compares resolved paths.
        m_adjustedFile = resolved;
        platform::Messages::warning(adjustedText(path, adjusted), this);
    }
    return true;
}

QString TYEditor::adjustedText(const QString &path, const QString &adjustments)
{
    // Both values go into a single arg() call, so a "%2" that happens to be in the file name is
    // not taken for the second placeholder.
    return QStringLiteral("El archivo «%1» tenía daños; se ha abierto lo que se pudo leer.\n%2")
        .arg(QDir::toNativeSeparators(path), adjustments);
}

QString TYEditor::replaceAdjustedText(const QString &path)
{
    return QStringLiteral("El archivo «%1» se abrió con ajustes. ¿Reemplazarlo por el documento ajustado?")
        .arg(QDir::toNativeSeparators(path));
}

// Once the adjusted file has been overwritten its mark goes, and later saves no longer ask. Saving
// under another name keeps the mark, which is harmless because it names a file no longer being
// edited. Name and modified flag are left to the caller, which updates them only on success.
bool TYEditor::writeTo(const QString &path)
{
    QString error;
    if (platform::saveRichText(path, *Editor->document(), &error)) {
        if (platform::resolvePath(path) == m_adjustedFile)
            m_adjustedFile.clear();
        return true;
    }
    platform::Messages::error(error, this);
    return false;
}

// Only the name without its folder goes into the title: "/datos/visita.rtf" with the word "KOLVAR"
// gives "visita.rtf - Informe KOLVAR".
void TYEditor::SetFileName(const QString &path)
{
    FileName = path;
    setWindowTitle(QStringLiteral("%1 - Informe %2").arg(withoutFolder(path), m_host.reportProductWord()));
}

void TYEditor::setNotModified()
{
    Editor->document()->setModified(false);
    // Changing the flag sends no textChanged, so the status panel has to be refreshed here.
    RichEditChange();
}

platform::Form::UnsavedWork TYEditor::unsavedWork() const
{
    return isModified() ? UnsavedWork::Changes : UnsavedWork::None;
}

// Replaces the current text without asking; the menu and drop handlers call CheckFileSave()
// beforehand. A file that cannot be read leaves text and name untouched.
void TYEditor::PerformFileOpen(const QString &path)
{
    if (!readInto(path))
        return;
    SetFileName(path);
    Editor->setFocus();
    setNotModified();
}

void TYEditor::FileNewClick()
{
    if (!CheckFileSave())
        return;
    SetFileName(Untitled);
    resetDocument();
    setNotModified();
}

void TYEditor::FileOpenClick()
{
    if (!CheckFileSave())
        return;
    QFileDialog *dialog = fileDialog(false);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    PerformFileOpen(dialog->selectedFiles().constFirst());
}

// Returns whether the text is now stored, so a cancelled dialog, a refused question and a failed
// write all give false and keep the document marked as modified.
bool TYEditor::FileSaveClick()
{
    if (FileName == Untitled)
        return FileSaveAsClick();
    // A file read with adjustments is replaced only when the user agrees.
    if (platform::resolvePath(FileName) == m_adjustedFile
        && !platform::Messages::askYesNo(replaceAdjustedText(FileName), std::nullopt, this))
        return false;
    if (!writeTo(platform::resolvePath(FileName)))
        return false;
    setNotModified();
    return true;
}

bool TYEditor::FileSaveAsClick()
{
    QFileDialog *dialog = fileDialog(true);
    // Offers the current name again; an untitled text leaves the name to the user.
    if (FileName != Untitled)
        dialog->selectFile(platform::resolvePath(FileName));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    const QString path = dialog->selectedFiles().constFirst();
    // The dialog's own overwrite question is switched off in fileDialog(), so this is the only
    // one. Just Yes goes on; No and Cancel both leave the file alone.
    if (QFileInfo::exists(path)
        && platform::Messages::askYesNoCancel(
               QStringLiteral("OK sobreescribir %1").arg(QDir::toNativeSeparators(path)), std::nullopt, this)
               != platform::MessageAnswer::Yes)
        return false;
    if (!writeTo(path))
        return false;
    SetFileName(path);
    setNotModified();
    return true;
}

// Prints a clone, because setting a page size on the shown document would change its layout on
// screen. The page is converted to screen pixels for the layout and the painter scales it back: at
// 600 dots per inch against 96 the scale is 6.25, so a page of 4800 x 6600 dots is laid out as 768
// x 1056 pixels.
void TYEditor::FilePrintClick()
{
    platform::PrintJob job(FileName);
    if (!job.begin(true, this)) {
        platform::showPrintResult(job.result(), this);
        return;
    }
    // The document is laid out in screen pixels; the page is cut to fit.
    const std::unique_ptr<QTextDocument> copy(Editor->document()->clone());
    const qreal scale = job.printer().resolution() / qreal(logicalDpiY());
    const QSizeF page(job.pageSize().width() / scale, job.pageSize().height() / scale);
    copy->setPageSize(page);
    QPainter &painter = job.painter();
    for (int number = 0; number < copy->pageCount(); ++number) {
        // The first page is already open after begin(), so a new one is started only between
        // pages.
        if (number > 0)
            job.newPage();
        const QRectF area(QPointF(0, number * page.height()), page);
        painter.save();
        // Scaling comes before the shift, so the shift is in layout pixels. With pages 1056 high
        // the second one is moved up by 1056 and starts at the top of the paper. Without save()
        // and restore() the scales would multiply from page to page.
        painter.scale(scale, scale);
        painter.translate(0, -area.top());
        copy->drawContents(&painter, area);
        painter.restore();
    }
    platform::showPrintResult(job.finish(), this);
}

void TYEditor::FileExitClick()
{
    close();
}

bool TYEditor::event(QEvent *event)
{
    // Hints of menus and buttons go to the status bar as simple text; an
    // empty one brings the panels back.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        if (tip.isEmpty())
            StatusBar->clearMessage();
        else
            StatusBar->showMessage(tip);
        return true;
    }
    return QDialog::event(event);
}

void TYEditor::SelectFont()
{
    QFontDialog *dialog = fontDialog();
    // The dialog starts from the complete font at the cursor, and accepting it applies every font
    // property, including those the user did not touch.
    dialog->setCurrentFont(currentFormat().font());
    if (dialog->exec() == QDialog::Accepted) {
        const QFont font = dialog->selectedFont();
        applyFormat([&font](QTextCharFormat &format) { format.setFont(font, QTextCharFormat::FontPropertiesAll); });
    }
    SelectionChange();
    Editor->setFocus();
}

// Text often carries only the properties that differ from the document's default font. Filling in
// the rest lets the controls show a real family and size even for text that was never formatted.
QTextCharFormat TYEditor::currentFormat() const
{
    QTextCharFormat format = Editor->currentCharFormat();
    format.setFont(format.font().resolve(Editor->document()->defaultFont()), QTextCharFormat::FontPropertiesAll);
    return format;
}

// On the selection, or on what is typed next when nothing is selected;
// nothing while the controls are being set from the selection.
void TYEditor::applyFormat(const std::function<void(QTextCharFormat &)> &change)
{
    if (Updating)
        return;
    // The new format holds only what the change sets, and merging leaves the rest alone: making a
    // selection bold keeps its different sizes and fonts.
    QTextCharFormat format;
    change(format);
    Editor->mergeCurrentCharFormat(format);
}

void TYEditor::BoldButtonClick(bool on)
{
    applyFormat([on](QTextCharFormat &format) { format.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void TYEditor::ItalicButtonClick(bool on)
{
    applyFormat([on](QTextCharFormat &format) { format.setFontItalic(on); });
}

void TYEditor::UnderlineButtonClick(bool on)
{
    applyFormat([on](QTextCharFormat &format) { format.setFontUnderline(on); });
}

void TYEditor::AlignButtonClick(int tag)
{
    if (Updating)
        return;
    // Indexed by the tags given in createActions(); the order here must match them.
    static constexpr Qt::Alignment byTag[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    Editor->setAlignment(byTag[tag]);
    SelectionChange();
}

// Switching on makes one list of the selected paragraphs. Switching off walks from the paragraph
// at the selection's start to the one at its end and takes each out of its list; paragraphs that
// are in no list are left alone. With no selection both ends are the same paragraph.
void TYEditor::BulletsButtonClick(bool on)
{
    if (Updating)
        return;
    QTextCursor cursor = Editor->textCursor();
    if (on) {
        cursor.createList(QTextListFormat::ListDisc);
    } else {
        QTextDocument *document = Editor->document();
        const QTextBlock last = document->findBlock(cursor.selectionEnd());
        // Groups the changes, so a single undo brings all the bullets back.
        cursor.beginEditBlock();
        for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid();
             block = block.next()) {
            if (QTextList *list = block.textList()) {
                list->remove(block);
                // Read after remove(): a format read earlier still refers to the list, and setting
                // it would put the paragraph back in.
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                QTextCursor(block).setBlockFormat(format);
            }
            // Checked after the work, so that the last paragraph is handled too.
            if (block == last)
                break;
        }
        cursor.endEditBlock();
    }
    SelectionChange();
}

void TYEditor::FontNameChange()
{
    const QString family = FontName->currentFont().family();
    applyFormat([&family](QTextCharFormat &format) { format.setFontFamilies(QStringList{family}); });
}

// Runs at each keystroke, so typing 14 applies 1 and then 14. An empty box is a normal step while
// retyping and gives no message. Sizes run from 1 to 1638, the same limits that stepFontSize()
// keeps to.
void TYEditor::FontSizeChange()
{
    if (Updating || FontSize->text().isEmpty())
        return;
    bool ok = false;
    const int size = FontSize->text().toInt(&ok);
    if (!ok || size < 1 || size > 1638) {
        platform::Messages::error(QStringLiteral("'%1' no es un valor entero válido").arg(FontSize->text()), this);
        return;
    }
    applyFormat([size](QTextCharFormat &format) { format.setFontPointSize(size); });
}

void TYEditor::stepFontSize(int step)
{
    bool ok = false;
    const int size = FontSize->text().toInt(&ok);
    if (!ok)
        return;
    // At the limits the size stays: one step down from 1 gives 1, one step up from 1638 gives
    // 1638.
    FontSize->setText(QString::number(std::clamp(size + step, 1, 1638)));
    FontSizeChange();
}

void TYEditor::SelectionChange()
{
    // Setting the font box below sends its change signal, and without the flag that would write
    // the font back into the text. The flag is a plain bool, so the handlers must not return early
    // between here and the last line.
    Updating = true;
    placeMarkers();
    const QTextCharFormat format = currentFormat();
    const QFont font = format.font();
    BoldButton->setChecked(font.bold());
    ItalicButton->setChecked(font.italic());
    UnderlineButton->setChecked(font.underline());
    BulletsButton->setChecked(Editor->textCursor().currentList() != nullptr);
    // Whole points only: a size of 8.25 shows as 8. The text itself keeps its size until the user
    // changes the box.
    FontSize->setText(QString::number(qRound(font.pointSizeF())));
    FontName->setCurrentFont(font);
    // Shows the family named in the text, even when it is not installed and the box would select
    // another.
    FontName->setEditText(font.family());
    const Qt::Alignment alignment = Editor->alignment();
    // Centre is tested first, then right; what remains, justified text included, shows as left.
    // Ticking one clears the others through the action group.
    QAction *pressed = alignment & Qt::AlignHCenter ? CenterAlign
                       : alignment & Qt::AlignRight ? RightAlign
                                                    : LeftAlign;
    pressed->setChecked(true);
    updatePosition();
    Updating = false;
}

// Puts the markers where the current paragraph's indents are. With first and left both 18 points,
// FirstInd goes to 24 + 2 = 26 and LeftInd to 48 + 2 = 50. The added 2 pixels make up for
// truncation when markerDropped() reads the positions back: (26 + 5 - 6) / (4/3) = 18.75, which
// gives 18 again.
void TYEditor::placeMarkers()
{
    const Indents indents = indentsOf(Editor->textCursor().blockFormat());
    const int bottom = Ruler->height() - LeftInd->height() - 1;
    FirstInd->move(truncated(indents.first * RulerAdj) + 2, 1);
    LeftInd->move(truncated((indents.left + indents.first) * RulerAdj) + 2, bottom);
    // Measured from the right edge: for an indent of 0 the marker stands at the width less 8 and
    // less 6, that is 14 pixels from the edge.
    RightInd->move(Ruler->contentsRect().width() - truncated((indents.right + GutterWid) * RulerAdj) - GutterWid,
                   bottom);
}

// Line and column of the selection start, both from 1; lines are the lines
// on screen, wrapped ones included.
void TYEditor::updatePosition()
{
    QTextDocument *document = Editor->document();
    const int start = Editor->textCursor().selectionStart();
    const QTextBlock current = document->findBlock(start);
    int line = 0;
    // Earlier paragraphs count with their wrapped lines, and at least as one line while they have
    // no layout yet.
    for (QTextBlock block = document->begin(); block.isValid() && block != current; block = block.next())
        line += std::max(1, block.layout()->lineCount());
    int lineStart = current.position();
    const QTextLine textLine = current.layout()->lineForTextPosition(start - current.position());
    if (textLine.isValid()) {
        line += textLine.lineNumber();
        lineStart += textLine.textStart();
    }
    PositionPanel->setText(QString::asprintf("Linea: %3d   Col: %3d", line + 1, start - lineStart + 1));
}

void TYEditor::RichEditChange()
{
    ModifiedPanel->setText(isModified() ? QStringLiteral("Modificado") : QString());
}

void TYEditor::updateEditCommands()
{
    const bool selected = Editor->textCursor().hasSelection();
    EditCut->setEnabled(selected);
    EditCopy->setEnabled(selected);
    EditUndo->setEnabled(Editor->document()->isUndoAvailable());
    EditPaste->setEnabled(Editor->canPaste());
}

void TYEditor::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The right marker is placed from the ruler's right edge, and a new width wraps the text
    // differently, which changes the line number.
    SelectionChange();
}

bool TYEditor::eventFilter(QObject *watched, QEvent *event)
{
    for (QLabel *marker : {FirstInd, LeftInd, RightInd}) {
        if (watched == marker)
            return markerEvent(marker, event);
    }
    if (watched == Editor->viewport() && dropFiles(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Mouse positions are relative to the marker, so each move is added to its present place and
// centres it under the pointer: a marker at 26 pressed at its pixel 9 goes to 26 + 9 - 5 = 30. The
// text changes only on release. Events that belong to no drag return false and go on to the label.
bool TYEditor::markerEvent(QLabel *marker, QEvent *event)
{
    const auto mouseX = [event] { return int(static_cast<QMouseEvent *>(event)->position().x()); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        DragOffset = marker->width() / 2;
        marker->move(marker->x() + mouseX() - DragOffset, marker->y());
        Dragging = true;
        return true;
    case QEvent::MouseMove:
        if (!Dragging)
            return false;
        marker->move(marker->x() + mouseX() - DragOffset, marker->y());
        return true;
    case QEvent::MouseButtonRelease:
        if (!Dragging)
            return false;
        Dragging = false;
        markerDropped(marker);
        return true;
    default:
        return false;
    }
}

// Turns marker positions back into points. Moving FirstInd changes the first line and recomputes
// left from the place of LeftInd, so the other lines stay where they are; moving LeftInd changes
// only left. The final SelectionChange() puts the markers on the stored values.
void TYEditor::markerDropped(QLabel *marker)
{
    const auto indentAt = [this](QLabel *at) { return truncated((at->x() + DragOffset - GutterWid) / RulerAdj); };
    Indents indents = indentsOf(Editor->textCursor().blockFormat());
    if (marker == RightInd) {
        // The reverse of placeMarkers(): 14 pixels from the edge give (14 + 5 - 2) / (4/3) =
        // 12.75, cut to 12, and less 12 this is an indent of 0.
        indents.right =
            truncated((Ruler->contentsRect().width() + DragOffset - RightInd->x() - 2) / RulerAdj) - 12;
    } else {
        if (marker == FirstInd)
            indents.first = indentAt(FirstInd);
        indents.left = indentAt(LeftInd) - indents.first;
    }
    setIndents(indents.first, indents.left, indents.right);
    SelectionChange();
}

void TYEditor::setIndents(double first, double left, double right)
{
    QTextBlockFormat format;
    format.setLeftMargin((first + left) * RulerAdj);
    format.setTextIndent(-left * RulerAdj);
    format.setRightMargin(right * RulerAdj);
    // Applies to the paragraphs of the selection, or to the cursor's own, and keeps their other
    // settings such as alignment.
    Editor->textCursor().mergeBlockFormat(format);
}

// Returns true when the event was a file drag and has been dealt with. Dragged text or a web
// address returns false, which leaves it to the editor's normal handling. Calls come from the
// viewport's filter and from the window's own drag handlers, so files can be dropped beside the
// text as well.
bool TYEditor::dropFiles(QEvent *event)
{
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove
        && event->type() != QEvent::Drop)
        return false;
    // Drag enter and drag move events derive from QDropEvent, so the cast holds for all three
    // types.
    auto *drop = static_cast<QDropEvent *>(event);
    const QList<QUrl> urls = drop->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return false;
    // The enter and move events must be accepted too, or Qt never delivers the drop.
    drop->acceptProposedAction();
    if (event->type() != QEvent::Drop)
        return true;
    // Only the first file of a drop counts.
    const QString path = urls.constFirst().toLocalFile();
    if (!isRichOrPlainTextFile(path)) {
        platform::Messages::warning(
            QStringLiteral("El archivo %1 no es un documento RTF ni de texto y no se puede abrir.")
                .arg(QDir::toNativeSeparators(path)),
            this);
        return true;
    }
    if (CheckFileSave())
        PerformFileOpen(path);
    return true;
}

void TYEditor::dragEnterEvent(QDragEnterEvent *event)
{
    dropFiles(event);
}

void TYEditor::dropEvent(QDropEvent *event)
{
    dropFiles(event);
}

// Judges by content, not by extension, and looks at the first 64 KB only. An empty file passes as
// text, while one with zero bytes near its start, as many binary formats have, is refused unless
// it looks like RTF.
bool TYEditor::isRichOrPlainTextFile(const QString &path)
{
    QFile file(platform::resolvePath(path));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(64 * 1024);
    if (platform::RtfReader::looksLikeRtf(head))
        return true;
    // Text has no control characters besides tabs, line and page breaks and
    // the old end-of-file mark.
    static const QByteArray allowed("\t\n\r\f\x1a");
    return std::none_of(head.begin(), head.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without the cast; accented text would then be refused.
        return uchar(c) < 0x20 && !allowed.contains(c);
    });
}

// Looks beside the program for a file with its name and a language extension, the three-letter one
// first and then its first two letters: for "kolvar.exe" and French these are "kolvar.FRA" and
// "kolvar.FR". Returns an empty path for another language number or when neither exists.
QString TYEditor::findLanguageModule(const QString &executable, int language)
{
    QString abbreviation;
    switch (language) {
    case English:
        abbreviation = QStringLiteral("ENU");
        break;
    case French:
        abbreviation = QStringLiteral("FRA");
        break;
    case German:
        abbreviation = QStringLiteral("DEU");
        break;
    default:
        return QString();
    }
    const QFileInfo program(executable);
    const QString base = program.dir().filePath(program.completeBaseName()) + u'.';
    for (const QString &extension : {abbreviation, abbreviation.left(2)}) {
        const QString candidate = platform::resolvePath(base + extension);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

void TYEditor::LanguageClick(int language)
{
    // Our windows lay themselves out in code, so a module found changes the
    // ticks and refreshes the controls; without one nothing changes.
    const bool found = !findLanguageModule(QCoreApplication::applicationFilePath(), language).isEmpty();
    if (found)
        m_language = language;
    // Set for all items even when no module was found, because Qt has already toggled the clicked
    // one; this puts the ticks back to the language in force.
    for (QAction *item : LanguageItems->actions())
        item->setChecked(item->data().toInt() == m_language);
    if (!found)
        return;
    SelectionChange();
    // FormCreate() calls this before the window is visible; FormShow() sets the focus in that
    // case.
    if (isVisible())
        Editor->setFocus();
}

} // namespace shared
