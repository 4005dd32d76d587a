#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"

namespace plat {
class DataSource;
}

namespace receivables {

// "Ocorrencia Título a Receber": the occurrence of a title or cheque sent to
// legal collection, written off as a commercial loss or marked as doubtful
// credit. It edits the caller's occurrence dataset; the caller's write-off,
// when there is one, runs in OnCommit, so the occurrence and the receipt are
// saved in one transaction, or neither is.
class TF_Titulo_Receber_Novo_Ocorrencia : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    // fonte: the data source of the occurrence dataset the editor works on.
    explicit TF_Titulo_Receber_Novo_Ocorrencia(QWidget* owner = nullptr,
                                               plat::DataSource* fonte = nullptr);

    // 1 legal collection (the lawyer is asked for), 2 commercial loss, 3 doubtful credit.
    int sender_titulo = 0;

    plat::DBEdit* DBEdit1;  // the lawyer, CODIGO_FORNECEDOR
    plat::SpeedButton* p_fornecedor;
    plat::Label* lbFornecedor;  // the lawyer's name
    plat::DBEdit* DBEdit2;      // USUARIO, read-only
    plat::DBMemo* DBMemo1;      // OCORRENCIA

    void p_fornecedorClick();
    void DBEdit1Exit();
    // Refuses, naming the field, an occurrence without its text, or a legal
    // collection without its lawyer; then saves.
    void Grava() override;

  protected:
    void FormShow() override;
};

}  // namespace receivables
