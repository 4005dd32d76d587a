/*
 * Declares one role screen of the entity detail: a query with its update object and data source,
 * the controls bound to it, and a TelaPapel that is handed the screen, the query and the source.
 * The global pointer and the two free functions are how other code reaches or creates the screen.
 */
#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "roles/TelaPapel.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

// The livestock adviser's screen of the entity detail: the party's row of
// TALDA_PEC.ASSESSOR_PECUARIO with its commission type and closing type.
class TF_Entidade2_AssessorPecuario : public TF_TelaPapel {
    Q_OBJECT
  public:
    explicit TF_Entidade2_AssessorPecuario(QWidget* owner = nullptr);
    ~TF_Entidade2_AssessorPecuario() override;

    plat::Query Q_AssessorPecuario;
    plat::UpdateSql Upd_AssessorPecuario;
    plat::DataSource DS_Q_AssessorPecurario{&Q_AssessorPecuario};

    plat::DBText* lblEntidade;
    plat::DBEdit* DBEdit1;  // commission type
    plat::SpeedButton* sbPesquisaComissao;
    plat::DBText* txtTipoComissao;
    plat::DBEdit* DBEdit2;  // closing type
    plat::SpeedButton* SpeedButton1;
    plat::DBText* txtTipoFechamento;

    bool GravaAssessorPecuario();
    void sbPesquisaComissaoClick();
    void SpeedButton1Click();
    void DBEdit1Exit();
    void DBEdit2Exit();

  protected:
    void FormShow() override;
    void FormDestroy() override;
    TelaPapel& papel() override { return papel_; }

  private:
    void montaConsulta();
    void montaTela();
    void pesquisa(plat::DBEdit* edit, const QString& tabela, const char* chave,
                  const std::function<void()>& saida);
    void descricao(const QString& tabela, const char* chave, const char* destino);

    // Kept below the query and the data source, because members are built in declaration order and
    // this one is given both. Moved above them, it would receive objects that are not constructed
    // yet.
    TelaPapel papel_{*this, Q_AssessorPecuario, DS_Q_AssessorPecurario,
                     registry::teAssessorPecuario};
};

extern TF_Entidade2_AssessorPecuario* F_Entidade2_AssessorPecuario;

// The hub's road to this screen.
plat::Form* CriaTelaAssessorPecuario();
void RegistraTelaAssessorPecuario();

}  // namespace roles
