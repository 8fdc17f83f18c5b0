#pragma once

#include "refs/tirna_vole/RemedyPrintouts.h"

#include <QMainWindow>

#include <array>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTextEdit;
class QToolButton;

namespace platform {
class TableModel;
}

namespace tirnavole {

class RemedyTables;
class TForm2Host;
class TirnaVoleSettings;

// The materia medica: the remedies with their four symptom memos, the text
// search over all remedies with its line finder, the four description
// tables with their filter, the tally of remedies picked from descriptions,
// numbering, packing, printouts and help pages. Closing it ends the program.
class TForm2 : public QMainWindow
{
    Q_OBJECT
public:
    TForm2(RemedyTables &tables, TirnaVoleSettings &settings, TForm2Host &host, QWidget *parent = nullptr);
    ~TForm2() override;

    QString programFolder() const;
    QString dataFolder() const;
    QString helpFolder() const;
    bool showPrintDialog() const;
    int foundCount() const { return FoundCount; }

    // The tables and the settings, before the window's first paint.
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Edit2KeyDown();
    void Button4Click();
    void ListBox1Click();
    void Button7Click();
    void Button9Click();
    void DBGrid2DblClick();
    void DBNavigatorClick(bool last);
    void Button8Click();
    void Contador01Click();
    void Compactartablas1Click();
    void ListadoElementoshomeopaticos1Click();
    void ListadoElementoshomeopticos21Click();
    void FichaElemento1Click();
    void Impresora1Click();
    void Salir1Click();

private:
    void buildMenus();
    QWidget *buildRemedyView();
    void buildDescriptionView();
    void openDescriptions(int kind);
    void headingClick(int kind);
    void tallyCurrentDescription(bool byDoubleClick);
    void showDescription(const QColor &background);
    // The agreement and the splash, over the window painted with its tables.
    void greet();
    void titleRemedies(const QString &word);
    void titleDescriptions();
    void showMessages(const QStringList &messages);
    void openDocument(const QString &path);
    void printPages(const QString &documentName, const QList<PrintPage> &pages);
    QStringList memoLines(int kind) const;

    RemedyTables &m_tables;
    TirnaVoleSettings &m_settings;
    TForm2Host &m_host;
    bool m_shownOnce = false;
    bool m_opened = false; // the tables opened at the start

    // Window state
    int FoundCount = 0;

    QFrame *Panel1 = nullptr;
    QLabel *m_bandText = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QStackedWidget *m_views = nullptr;
    QWidget *m_remedyView = nullptr;
    QTableView *DBGrid1 = nullptr;
    platform::TableModel *m_remedyModel = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *DBEdit1 = nullptr;
    QLineEdit *DBEdit2 = nullptr;
    std::array<QTextEdit *, 4> m_memos{};
    std::array<QLabel *, 4> m_headings{};
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button4 = nullptr;
    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr;

    QWidget *Panel5 = nullptr;
    QLabel *Label10 = nullptr;
    QTableView *DBGrid2 = nullptr;
    platform::TableModel *m_descriptionModel = nullptr;
    QTableView *DBGrid3 = nullptr;
    platform::TableModel *m_tallyModel = nullptr;
    QWidget *DBNavigator = nullptr;
    QToolButton *m_navFirst = nullptr;
    QToolButton *m_navLast = nullptr;
    QLineEdit *Edit3 = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *Button9 = nullptr;
    QPushButton *Button8 = nullptr;

    QAction *Contador01 = nullptr;
    QAction *Impresora1 = nullptr;
};

} // namespace tirnavole
