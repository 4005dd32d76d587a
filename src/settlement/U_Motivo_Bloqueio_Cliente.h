#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Filter.h"
#include "ui/Choices.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

namespace settlement {

// The client situation a block or release dialog offers: the description of
// a situation code (empty when there is none), and the word look-up over the
// situations, which returns the chosen code or Null.
QString DescricaoSituacaoBloqueio(const QString& codigo);
plat::Value PesquisaSituacaoBloqueio();

// "Informe o motivo...": reason, target situation, observation and the
// network option of a manual block ('B') or release ('D') of a client.
class TF_Motivo_Bloqueio_Cliente : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_Motivo_Bloqueio_Cliente(QWidget* owner = nullptr);
    ~TF_Motivo_Bloqueio_Cliente() override;

    QString v_tipo = QStringLiteral("B");  // set by the caller before showing

    plat::Query Q_Motivos;
    plat::DataSource DS_Motivos{&Q_Motivos};
    plat::Query Q_Parametros;
    plat::DBLookupCombo* cbBloqueioCliente;
    plat::Edit* edit_motivo;
    plat::Edit* edit_situacao;
    plat::SpeedButton* b_situacao;
    plat::Label* lbDescricaoSituacao;
    plat::Memo* edtObservacao;
    plat::CheckBox* cxCheckBox1;

    void SetSituacaoAtual(const QString& codigo);
    void cbBloqueioClienteClick();
    void cbBloqueioClienteExit();
    void b_situacaoClick();
    void edit_situacaoExit();
    void B_OKClick() override;

  protected:
    void FormShow() override;
};

extern TF_Motivo_Bloqueio_Cliente* F_Motivo_Bloqueio_Cliente;

}  // namespace settlement
