#pragma once

#include <QGridLayout>

#include "db/DataSource.h"
#include "frame/forms/C_Form.h"
#include "ui/DBSpinEdit.h"

namespace boleto {

// What the cheque position dialogs share: the line and the column of one
// printed part, edited straight in the bank row being edited; the row is
// stored (or discarded) with the bank.
class TF_Cheque_Posicao : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    TF_Cheque_Posicao(const QString& name, const QString& caption, plat::DataSource* banco,
                      const QString& linha, const QString& coluna, QWidget* owner);

    plat::DataSource* DS_Banco;
    plat::DBSpinEdit* SpinLinha;
    plat::DBSpinEdit* SpinColuna;

    // The value being typed reaches the bank row before the dialog closes.
    void B_SairClick() override;

  protected:
    void FormShow() override;
    QGridLayout* campos() const { return campos_; }
    // The due-date dialog leaves the focus where the window puts it.
    bool focaLinha_ = true;

  private:
    QGridLayout* campos_;
};

}  // namespace boleto
