#pragma once

#include "kolvar/HomeoCatalogue.h"
#include "platform/forms/Form.h"

#include <QColor>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

namespace platform {
class DataSource;
class TableModel;
} // namespace platform

namespace kolvar {

class KolvarSettings;

// The homeopathy catalogue: a laboratory's products browsed by indication,
// by chakra, by category or all together, with each product's details. It
// owns its tables, which lie in "Homeo\" of the program folder.
class TVernal : public platform::Form
{
    Q_OBJECT
public:
    enum Mode { Indications = 1, Products = 2, Chakras = 3 };
    // The items of the mode buttons, first column then second.
    enum Item { Indicacion, Compuestos, ChakrasItem, ProductosTodos, Oligoelementos, Sales };

    explicit TVernal(const KolvarSettings &settings, QWidget *parent = nullptr);

    QString catalogueFolder() const { return m_catalogueFolder; }
    int catalogueMode() const { return m_catalogueMode; }
    int chosenCode() const { return m_chosenCode; }
    // Colour of the products list's fixed cells; invalid: the standard one.
    QColor productsFixedColor() const { return m_fixedColor; }

    void FormShow() override;
    void FormClose();
    // Selects a mode button; its switch runs only when the item changes.
    void selectItem(Item item);
    void RadioGroup1Click(int item);
    void DBGrid2CellClick();
    void DBGrid1CellClick();

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCategory(int category);
    void setCategory(int category);
    void setStandardLabel();
    void setFixedColor(const QColor &color);
    void showAllProducts(const QString &title);
    void setTitle(QTableView *grid, const QString &title);
    static QString countTitle(int count, const char *word);
    // An order, range or file that cannot be applied is said; the lists
    // show what they can.
    void report(const RecordResult &result);

    QString m_catalogueFolder;
    int m_catalogueMode = Indications;
    int m_chosenCode = 0;
    QColor m_fixedColor;

    HomeoCatalogue m_catalogue;
    platform::DataSource *DataSource15 = nullptr;
    platform::DataSource *DataSource16 = nullptr; // the links
    platform::DataSource *DataSource17 = nullptr; // the products and the detail
    // What each list shows by turns.
    platform::TableModel *m_leftList = nullptr;     // Table15, NOM
    platform::TableModel *m_leftProducts = nullptr; // Table17, NOM
    platform::TableModel *m_links = nullptr;        // Table16, PRODUCT
    platform::TableModel *m_products = nullptr;     // Table17, NOM

    QButtonGroup *RadioGroup1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *DBEdit1 = nullptr;
    QLineEdit *DBEdit2 = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QPlainTextEdit *DBMemo2 = nullptr;
    QPlainTextEdit *DBMemo3 = nullptr;
    QPlainTextEdit *DBMemo4 = nullptr;
    QPlainTextEdit *DBMemo5 = nullptr;
};

} // namespace kolvar
