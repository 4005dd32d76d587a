#pragma once

#include <QString>

#include "db/DataSource.h"
#include "db/Query.h"
#include "roles/U_ComunicacaoPamCard.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"

namespace registry {
class TDBMaskEdit;
}

namespace roles {

class TF_Entidade2_Transportadora;

// The carrier's freight card (group "Cartão", shown for "CIOT Automático"):
// the card and its holder on the carrier row, and the two calls to the
// freight-card service, "Consultar" (the card's status, stored on the row)
// and "Incluir Cartão" (the card registered with its holder). Both find the
// service in the integration registry and leave one row in its log per
// answered call; a call that fails leaves none and changes nothing.
class AbaCartao {
  public:
    AbaCartao(TF_Entidade2_Transportadora& tela, QWidget* grupo);
    AbaCartao(const AbaCartao&) = delete;
    AbaCartao& operator=(const AbaCartao&) = delete;

    plat::Query Q_TipoCartao;
    plat::DataSource DS_TipoCartao{&Q_TipoCartao};
    plat::Query Q_Operadora;
    plat::DataSource DS_Operadora{&Q_Operadora};
    plat::Query Q_TipoPropriedade;
    plat::DataSource DS_TipoPropriedade{&Q_TipoPropriedade};

    plat::PageControl* PageControl2;
    plat::TabSheet *tsDadosCartao, *tsPortador;
    plat::DBEdit* dbeBanco;
    plat::SpeedButton* btnPesquisaBanco;
    plat::DBText* txtBanco;
    plat::DBEdit* dbeNumeroCartao;
    plat::DBLookupCombo* DBLookupComboBox1;  // type of card
    plat::DBEdit* dbeNumeroControle;
    plat::DBEdit* dbeStatus;
    plat::DBEdit* dbePortadorNome;
    plat::DBEdit* dbePortadorRG;
    registry::TDBMaskEdit* dbePortadorCPF;
    plat::DBDateEdit* dbePortadorNascimento;
    plat::DBLookupCombo* DBLookupComboBox2;  // mobile operator
    plat::DBLookupCombo* DBLookupComboBox3;  // type of property
    plat::DBDateEdit* dbeResideDesde;
    plat::SpeedButton* SpeedButton2;  // "Consultar"
    plat::SpeedButton* SpeedButton3;  // "Incluir Cartão"

    // The three lists opened, set from the row.
    void Abre();
    void DefineMascaraCpf(const QString& mascara);
    // The chosen keys into the row, where one is chosen.
    void GravaListas();
    void LimpaListas();
    void PageControl2Changing();
    void btnPesquisaBancoClick();
    void dbeBancoExit();
    void SpeedButton2Click();
    void SpeedButton3Click();

  private:
    struct Registro {
        QString url;
        plat::Value recurso;
    };
    void monta(QWidget* grupo);
    void mostraListas();
    bool leRegistro(Registro& r);
    bool cnpjEmDigitos();
    ARFields camposInclusao(const plat::Query& dados) const;
    void gravaLog(const plat::Value& recurso, const QDateTime& quando, const QString& identificador,
                  const QString& situacao, const TReturnPamCard& retorno, const ARFields& enviados);

    TF_Entidade2_Transportadora& tela_;
};

}  // namespace roles
