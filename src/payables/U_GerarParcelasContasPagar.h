#pragma once

#include <QDateTime>

#include "core/Currency.h"
#include "frame/forms/C_Form.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/Edits.h"

namespace payables {

class TF_Titulo_Pagar_Detalhe;

// "Gerar Parcelas Contas Pagar": turns the title open in the detail into a
// series. Each instalment is a copy of the source with its own key, number,
// due date and value, stored together with its cost rows at once; the
// source is not changed.
class TF_GerarParcelasContasPagar : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe* detalhe);

    plat::Edit* Edit1;                // "Parcelas"
    plat::RadioGroup* rgPrazo;        // "Data Fixa" / "Dia Fixo" / "Projeção Dias"
    plat::DateEdit* cxDateEdit1;      // start date
    plat::Edit* edtDiaFixo;           // shown in "Dia Fixo", not used by the dates
    plat::Edit* Edit2;                // days between instalments
    plat::RadioGroup* cxRadioGroup1;  // "Manter  Origem" / "Previsão"
    plat::Panel* pnlPrevisao;
    plat::Edit* EditEmpresaLocal;
    plat::SpeedButton* B_Local;
    plat::Label* lbEmpresaLocal;
    plat::DateEdit* cxDateEdit2;  // emission of forecast instalments
    plat::Label* Label4;          // "Valor Parcela"
    plat::Label* Label7;          // the instalment's value
    plat::Panel* pnlValorContrato;
    plat::SpeedButton* B_OK;

    // Key of the last instalment stored (0 when none, or after a failure)
    // and the number of the one being made.
    double v_new_sequencial = 0;
    QString v_numero_titulo;

    // Set by the detail before showing: one instalment, the source's value
    // and first due date, the days mode.
    void Prepara(plat::Currency valor, const QDateTime& primeiraData);
    void rgPrazoClick();
    void cxRadioGroup1Click();
    void EditEmpresaLocalExit();
    void Edit1Exit();
    void B_OKClick();

  protected:
    void FormShow() override;

  private:
    QDate vencimento(int i, const QDate& anterior) const;
    bool existeNumero(const QString& numero) const;
    plat::Currency restoDaNota() const;
    // The instalment row and its cost rows, in one block.
    void gravaParcela(qint64 novaChave, const QDate& data, plat::Currency valor,
                      const QString& origem);

    TF_Titulo_Pagar_Detalhe* detalhe_;
    QDate inicio_;
};

}  // namespace payables
