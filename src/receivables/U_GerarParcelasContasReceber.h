#pragma once

#include <QDate>

#include "frame/forms/C_Form.h"
#include "ui/Choices.h"
#include "ui/Edits.h"

namespace receivables {

class TF_Titulo_Receber_Novo_Detalhe;

// "Gerar Parcelas Contas Receber": creates further instalments of the title
// shown in the title detail. Created with the detail form and owned by it.
// Each instalment is a copy of the title with its own key, number and due
// date, born open; each is committed as soon as it is inserted.
class TF_GerarParcelasContasReceber : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_GerarParcelasContasReceber(QWidget* owner = nullptr);

    plat::Edit* Edit1;              // "Parcelas"
    plat::Edit* Edit2;              // "Prazo", days between instalments
    plat::RadioGroup* RadioGroup1;  // "Fixo" / "Projeção Dias"
    plat::Label* Label3;            // the fixed due date
    plat::Label* Label7;            // the title's amount
    plat::Label* Label4;            // "Valor Parcela"
    plat::Panel* pnlValorContrato;  // the contract-value controls
    plat::SpeedButton* B_OK;

    // Key of the last instalment inserted (0 when none) and the number of
    // the one being made.
    double v_new_sequencial = 0;
    QString v_numero_titulo;

    void RadioGroup1Click();
    void Edit1Exit();
    void B_OKClick();

  protected:
    void FormShow() override;
    void FormDestroy() override;

  private:
    TF_Titulo_Receber_Novo_Detalhe* detalhe() const;
    // The instalment part of the title's number (+1) and its prefix.
    void leParcela(qint64 chave, QString& prefixo, qint64& parcela);
    bool existeTitulo(qint64 chave, const QString& numero);
    void insereParcela(qint64 chave, qint64 novaChave, const QString& numero,
                       const QDate& vencimento);
};

extern TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber;

}  // namespace receivables
