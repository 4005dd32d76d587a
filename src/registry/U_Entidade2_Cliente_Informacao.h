#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

// "Cliente Informações": one value a supplier keeps about the client, of an
// information type. A stored row only changes its value. The client screen
// makes it once and reuses it for every row.
class TF_Entidade2_Cliente_Informacao : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Informacao(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Informacao() override;

    static QString SqlFornecedor();
    static QString SqlInformacao();
    // Makes the client screen's supplier list and information list this
    // editor's: statements, update object, defaults and the writes after a
    // post or a delete. cliente gives the client's code.
    void LigaConsultas(plat::Query& fornecedores, plat::Query& informacoes,
                       std::function<plat::Value()> cliente);

    plat::UpdateSql Upd_Entidade2_Informacao;
    plat::DataSource DS_Entidade2_Informacao;

    plat::DBEdit* DBEdit1;  // supplier
    plat::SpeedButton* SpeedButton3;
    plat::DBText* txtRazaoSocial;
    plat::DBEdit* DBEdit2;  // information type
    plat::SpeedButton* SpeedButton1;
    plat::DBText* txtDescricao;
    plat::DBEdit* DBEdit3;  // value
    plat::SpeedButton* b_valor;
    plat::DBText* txtDescricaoValor;

    // Supplier and type may be chosen only for a new row.
    void HabilitaChave(bool on);
    void SpeedButton3Click();
    void SpeedButton1Click();
    void b_valorClick();
    void DBEdit1Exit();
    void DBEdit2Exit();
    // Refuses a value outside a restricted type's list.
    void DBEdit3Exit();
    // "Valor inválido para este tipo de informação !" and an abort when the
    // type accepts only its listed values and this is not one.
    static void ConfereValor(const plat::Value& tipo, const QString& valor);

  protected:
    void FormShow() override;

  private:
    void escolheCodigo(const QString& sql, const char* campo,
                       void (TF_Entidade2_Cliente_Informacao::*saida)());
    void novaLinha();
    void antesDoPost();
    void gravaNaHora(plat::DataSet& q);
    void fornecedoresAbertos();
    void fornecedorMudou();
    plat::DataSet& linha();
    std::function<plat::Value()> cliente_;
    plat::Query* fornecedores_ = nullptr;
    plat::Query* informacoes_ = nullptr;
};

}  // namespace registry
