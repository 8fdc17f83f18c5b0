#pragma once

#include "nivo/DiseaseStore.h"

#include "platform/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableView;

namespace nivo {

class RadioGroup;
class TBases;

// "ENTRADA DE PUNTOS AURICULARES RELACIONADOS CON ENFERMEDADES": adds,
// changes and deletes the diseases with their group, name, description and
// up to 15 principal and 15 secondary ear points picked from the catalogue.
//
// It touches no table until it is first shown; the main window keeps both
// tables open.
class Tenferm2 : public platform::Form
{
    Q_OBJECT
public:
    explicit Tenferm2(TBases &bases, QWidget *parent = nullptr);
    ~Tenferm2() override;

    // "A" after "Altas", "C" after "Modificar", empty otherwise.
    QString diseaseEditMode() const { return m_diseaseEditMode; }
    // The point edit of `place` 1..15: principal (EP01..) or secondary (ES01..).
    QLineEdit *pointEdit(bool principal, int place) const;

    void FormShow() override;
    void RadioGroup1Click();
    void Edit1KeyDown();
    void pointEditClick(QLineEdit *edit);
    void ComboBox1Click();
    void AltasClick();
    void ModificarClick();
    void DBGrid2CellClick();
    void DBGrid2KeyUp();
    void ConfirmarClick();
    void BorrarClick();
    void SalirClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A disease being added or changed and not confirmed: closing asks; Sí
    // stores it as "Confirmar" does, without asking again.
    UnsavedWork unsavedWork() const override;
    QString unsavedWorkText() const override;
    bool saveWork() override;
    void discardWork() override { m_diseaseEditMode.clear(); }

private:
    void createControls();
    void bindData();
    void showDisease();
    DiseaseRecord typedDisease() const;
    void clearEntry(bool memoToo);
    // "Confirmar"; true when the disease was stored.
    bool storeEntry(bool askOverwrite);

    TBases &m_bases;
    DiseaseStore m_store;
    QString m_diseaseEditMode;
    DiseaseRecord m_entryAtStart; // the entry as "Altas" or "Modificar" left it

    QTableView *DBGrid1 = nullptr;
    RadioGroup *RadioGroup1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label7 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *EDES_ENF = nullptr;
    QList<QLineEdit *> m_principal; // EP01..EP15
    QList<QLineEdit *> m_secondary; // ES01..ES15
    QPlainTextEdit *Memo1 = nullptr;
    QTableView *DBGrid2 = nullptr;
};

} // namespace nivo
