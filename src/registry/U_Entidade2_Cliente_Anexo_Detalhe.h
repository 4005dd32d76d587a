#pragma once

#include "frame/forms/C_DetailGrid5.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace registry {

// "Detalhe Anexo": the comment of one attachment row and its file. Choosing
// a file saves the row first, then stores the file's content and base name
// in it.
class TF_Entidade2_Cliente_Anexo_Detalhe : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Anexo_Detalhe(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Anexo_Detalhe() override;

    // The list's table and data source this editor works on.
    void usaTabela(plat::DataSet& tabela, plat::DataSource& fonte);

    plat::DBEdit* dbeObservacao;
    plat::Edit* edtNomeAnexo;
    plat::Button* btnAnexarArquivo;

    void btnAnexarArquivoClick();

  protected:
    void FormShow() override;

  private:
    plat::DataSet* tabela_ = nullptr;
    QString escolhido_;
};

}  // namespace registry
