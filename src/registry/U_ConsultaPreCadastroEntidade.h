#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_Global_Form.h"
#include "ui/Choices.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"

namespace registry {

// "Consulta Pré Cadastro de Clientes": the pending pre-registrations, made
// effective (the database turns one into a party and a client, then the
// party opens in the entity detail) or cancelled with a reason.
class TF_ConsultaPreCadastroEntidade : public forms::TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_ConsultaPreCadastroEntidade(QWidget* owner = nullptr);
    ~TF_ConsultaPreCadastroEntidade() override;

    plat::Query MainTable;
    plat::UpdateSql UPD_MainTable;
    plat::DataSource DS_MainTable{&MainTable};
    plat::DBGrid* DBGrid1;
    plat::ComboBox* cmbCampo;
    plat::ComboBox* cmbOperador;
    plat::Edit* edtConteudo;
    plat::SpeedButton* B_Localiza;
    plat::SpeedButton* B_Efetivar;
    plat::SpeedButton* B_Cancelar;
    plat::SpeedButton* B_Sair;

    void B_LocalizaClick();
    void B_EfetivarClick();
    void B_CancelarClick();

  protected:
    void FormShow() override;

  private:
    // The comparison of the chosen operator, against the bound :CONTEUDO.
    QString MontaPredicado(const QString& operador) const;
    void efetiva();

    QString sqlAntiga;
    bool exetutandoLocalizar = false;
};

}  // namespace registry
