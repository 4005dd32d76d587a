#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_DetailGrid5.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"

namespace registry {

// "Detalhes Solicitação de Limite de Crédito": one request of the list's
// table, with the client's credit situation beside it.
class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Solicita_Alteracao_Limite_Credito_Detalhe(QWidget* owner = nullptr);
    ~TF_Solicita_Alteracao_Limite_Credito_Detalhe() override;

    plat::Query Q_Situacao_Cliente;
    plat::DataSource DS_Situacao_Cliente{&Q_Situacao_Cliente};

    plat::DBEdit* dbeCodigoCliente;
    plat::SpeedButton* sbCliente;
    plat::Label* lblDocumento;
    plat::DBEdit* dbeCGC;
    plat::Label* lblNome;
    plat::DBEdit* dbeRazaoSocial;
    plat::DBEdit* dbeNomeFantasia;
    plat::DBEdit* dbeValorSolicitado;
    plat::DBEdit* dbeMotivo;
    plat::DBText* DBT_Situacao;
    plat::Panel* pnlSituacao;
    plat::Label* lblRede;

    // A new request for one client, from the client screen ("ES") or the
    // credit console ("FC"), shown modally.
    void DadosCliente(const QString& AOrigem, double ACodigoCliente);
    // The client's data into the request, and the labels by its person type.
    void dbeCodigoClienteExit();
    void sbClienteClick();
    // The client's situation panel, read for the request's client.
    void LeSituacaoCliente();

    // The list's table this editor works on.
    void usaTabela(plat::DataSet& tabela, plat::DataSource& fonte);

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;

  private:
    void rotulosPorTipo(const QString& tipoPessoa);
    std::vector<QWidget*> desabilitados_;
};

extern TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe;

}  // namespace registry
