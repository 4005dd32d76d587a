#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

namespace settlement {

class TF_Cheque_Detalhe;

// "Detalhes Instrução": one collection instruction given on the cheque the
// detail shows. Only catalogue instructions whose letter is one of D, F, H,
// N, O, P, R and V, and that the user may give, are taken; the instruction
// decides whether and how a complement is typed.
class TF_Cheque_Detalhe_Instrucao : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Cheque_Detalhe_Instrucao(TF_Cheque_Detalhe* detalhe);

    TF_Cheque_Detalhe* F_Cheque_Detalhe;
    plat::DateEdit* DateEdit1;  // "Data"
    plat::DBEdit* DBEdit1;      // instruction
    plat::DBText* DBText1;      // its description
    plat::SpeedButton* b_instrucao;
    plat::DBEdit* DBEdit2;  // complement
    plat::DBMemo* DBMemo1;  // remarks

    static bool LetraPermitida(const QString& letra);

    void DBEdit1Exit();
    void b_instrucaoClick();
    // The check before an instruction is saved (the detail's Q_Instrucao).
    void Q_InstrucaoBeforePost();

  protected:
    void FormShow() override;
    void B_NovoClick() override;

  private:
    // The catalogue row of a code: true when there is one.
    bool leInstrucao(const plat::Value& codigo, QString& letra, QString& descricao,
                     QString& tipoComplemento, int& temComplemento, int& permissao);
    QString mensagemPermissao(const QString& descricao) const;
};

extern TF_Cheque_Detalhe_Instrucao* F_Cheque_Detalhe_Instrucao;

}  // namespace settlement
