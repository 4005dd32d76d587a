#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

class TF_Entidade2_Cliente;

// "Detalhes Agente": one sales agent serving the client, with the visit
// route, sequence, periodicity and days. Made once by the client screen and
// used for every link of its list.
class TF_Entidade2_Cliente_Agente : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Agente(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Agente() override;

    // The client screen's list: its statements, formats and the defaults
    // and day numbers around insert and post.
    static void LigaConsulta(TF_Entidade2_Cliente& tela);
    // The week days as the combos show them, Sunday first.
    static const QStringList& DiasSemana();

    plat::DBEdit* DBEdit1;
    plat::SpeedButton* b_agente;
    plat::DBText* DBText2;
    plat::DBEdit *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5;
    plat::DBRadioGroup* rgPeriodicidadeVisita;
    plat::DBComboBox *DBComboBox1, *DBComboBoxDias2, *DBComboBoxDiaMes;
    plat::Label *Label7, *LBL_DiaMes;

    void b_agenteClick();
    void DBEdit1Exit();
    void rgPeriodicidadeVisitaClick();
    void ValidaVisita();
    void LimpaDadosVisita(const plat::Value& D1, const plat::Value& D2, const plat::Value& DM);
    bool AgenteBloqueado(const plat::Value& representante);

  protected:
    void FormShow() override;
    void FormActivate() override;
    void FormClose(plat::CloseAction& action) override;
    void B_GravaClick() override;
    void B_NovoClick() override;

  private:
    plat::DataSet& links() const;
    bool reativa();
    void regraPeriodicidade();
    TF_Entidade2_Cliente* tela_ = nullptr;
};

}  // namespace registry
