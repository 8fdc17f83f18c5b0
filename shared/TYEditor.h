#pragma once

#include "platform/forms/Form.h"

#include <QStringList>

#include <functional>

class QAction;
class QActionGroup;
class QFileDialog;
class QFontComboBox;
class QFontDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace shared {

class EditorHost;
class RulerPanel;

// The rich-text editor of the client reports. The host sets the document
// (loadFromFile() or startDocument()) and shows it modally; the editor saves
// only through its own commands, to the file the document came from.
class TYEditor : public platform::Form
{
    Q_OBJECT
public:
    // The file name of a document that has no file yet.
    static const QString Untitled;
    // Language items of the hidden menu, by their locale numbers.
    enum Language { English = 1033, French = 1036, German = 1031 };

    explicit TYEditor(const EditorHost &host, QWidget *parent = nullptr);

    // Host side: clears the editor and loads the file (rich or plain text);
    // FileName becomes its path. False, after an error box, when it cannot
    // be read; the editor then keeps what it had.
    bool loadFromFile(const QString &path);
    // Host side: a new document for `path`, not on disk yet, made of `lines`.
    void startDocument(const QString &path, const QStringList &lines);

    QString fileName() const { return FileName; }
    bool isModified() const;
    QTextEdit *editor() const { return Editor; }

    // The file named by the program's first argument, opened when the window
    // shows without a document of the host. Taken from the command line.
    void setStartArgument(const QString &path) { m_startArgument = path; }

    // The resource module of a language beside `executable`: its extension
    // replaced by the language's three-letter, then two-letter abbreviation.
    // Empty when none exists (none is shipped).
    static QString findLanguageModule(const QString &executable, int language);
    // Whether a dropped file may be opened: RTF or plain text.
    static bool isRichOrPlainTextFile(const QString &path);

    // Commands, as the menu and the tool bar run them.
    void FileNewClick();
    void FileOpenClick();
    bool FileSaveClick();
    bool FileSaveAsClick();
    void FilePrintClick();
    void FileExitClick();
    void SelectFont();
    void LanguageClick(int language);

protected:
    // Unsaved text: closing the window asks "Salvar Cambios <file>?".
    UnsavedWork unsavedWork() const override;
    QString unsavedWorkText() const override { return FileName; }
    bool saveWork() override { return FileSaveClick(); }

    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow() override;
    void createActions();
    QMenuBar *createMenu();
    void createToolBar();
    QAction *addCommand(const char *name, const QString &caption, const QKeySequence &shortcut,
                        const QString &hint);
    QAction *addStyleButton(const char *name, const QString &hint);
    // The dialogs are made when first used: they cost more than the editor.
    QFileDialog *fileDialog(bool save);
    QFontDialog *fontDialog();

    // The closing question, before the document is dropped; false stops.
    bool CheckFileSave() { return confirmDropWork(); }
    void PerformFileOpen(const QString &path);
    bool readInto(const QString &path);
    bool writeTo(const QString &path);
    static QString adjustedText(const QString &path, const QString &adjustments);
    static QString replaceAdjustedText(const QString &path);
    void SetFileName(const QString &path);
    void resetDocument();
    void installDocument(QTextDocument *document);
    void setNotModified();

    void SelectionChange();
    void RichEditChange();
    void updateEditCommands();
    void updatePosition();
    void placeMarkers();
    QTextCharFormat currentFormat() const;
    void applyFormat(const std::function<void(QTextCharFormat &)> &change);

    void BoldButtonClick(bool on);
    void ItalicButtonClick(bool on);
    void UnderlineButtonClick(bool on);
    void AlignButtonClick(int tag);
    void BulletsButtonClick(bool on);
    void FontNameChange();
    void FontSizeChange();
    void stepFontSize(int step);

    bool markerEvent(QLabel *marker, QEvent *event);
    void markerDropped(QLabel *marker);
    void setIndents(double first, double left, double right);
    bool dropFiles(QEvent *event);

    const EditorHost &m_host;
    QString FileName;
    bool Updating = false;
    bool Dragging = false;
    int DragOffset = 0;
    QString m_startArgument;
    QString m_adjustedFile; // read with adjustments and not replaced since
    QString m_dialogFolder;
    int m_language = 0; // the language item ticked, 0 for none

    QMenu *LanguageMenu = nullptr;
    QActionGroup *LanguageItems = nullptr;
    QAction *FileNew = nullptr;
    QAction *FileOpen = nullptr;
    QAction *FileSave = nullptr;
    QAction *FileSaveAs = nullptr;
    QAction *FilePrint = nullptr;
    QAction *FileExit = nullptr;
    QAction *EditUndo = nullptr;
    QAction *EditCut = nullptr;
    QAction *EditCopy = nullptr;
    QAction *EditPaste = nullptr;
    QAction *EditFont = nullptr;
    QAction *BoldButton = nullptr;
    QAction *ItalicButton = nullptr;
    QAction *UnderlineButton = nullptr;
    QAction *LeftAlign = nullptr;
    QAction *RightAlign = nullptr;
    QAction *CenterAlign = nullptr;
    QAction *BulletsButton = nullptr;

    QToolBar *StandardToolBar = nullptr;
    QFontComboBox *FontName = nullptr;
    QLineEdit *FontSize = nullptr;
    QToolButton *SizeUp = nullptr;
    QToolButton *SizeDown = nullptr;
    RulerPanel *Ruler = nullptr;
    QLabel *FirstInd = nullptr;
    QLabel *LeftInd = nullptr;
    QLabel *RightInd = nullptr;
    QTextEdit *Editor = nullptr;
    QStatusBar *StatusBar = nullptr;
    QLabel *PositionPanel = nullptr;
    QLabel *ModifiedPanel = nullptr;
    QLabel *SparePanel = nullptr;
    QFileDialog *OpenDialog = nullptr;
    QFileDialog *SaveDialog = nullptr;
    QFontDialog *FontDialog1 = nullptr;
};

} // namespace shared
