#pragma once

#include <QString>

#include "db/DataSource.h"
#include "db/Query.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

class QWidget;

namespace roles {

// The text of a reception form by its code ("Sem Regra Definida" for none
// or an unknown one), and the same as a SQL expression over a column.
QString TextoFormaRecepcao(const QString& codigo);
QString SqlTextoFormaRecepcao(const QString& coluna);

// The supplier's "Recebimento" tab: how its goods are received. The
// sanitary agency and inspection number belong to raw-material suppliers
// only; the reception form decides which of the file and label models the
// row keeps. Everything is stored in the supplier row the screen holds.
class AbaRecebimento {
  public:
    AbaRecebimento(QWidget* pagina, plat::Query& fornecedor, plat::DataSource& dados);
    AbaRecebimento(const AbaRecebimento&) = delete;
    AbaRecebimento& operator=(const AbaRecebimento&) = delete;

    plat::Query Q_OrgaoSanitario;
    plat::DataSource DS_OrgaoSanitario{&Q_OrgaoSanitario};
    plat::Query Q_FormaRecepcao;
    plat::DataSource DS_FormaRecepcao{&Q_FormaRecepcao};

    plat::DBLookupCombo* cbOrgaoSanitario;
    plat::DBEdit* edtSIF;
    plat::DBLookupCombo* cbFormaRecepcao;
    plat::DBEdit* edtModeloArquivo;
    plat::SpeedButton* btnModeloArquivo;
    plat::DBText* txtModeloArquivo;
    plat::DBEdit* edtModeloEtiqueta;
    plat::SpeedButton* btnModeloEtiqueta;
    plat::DBText* txtModeloEtiqueta;

    // The two lists the tab offers.
    void Abre();
    // Inspection number and agency editable only for a raw-material
    // supplier of an active party.
    void AjustaInspecaoSanitaria();
    // The models the chosen reception form does not use are cleared.
    void AjustaModelosRecepcao();
    void ModeloArquivoExit();
    void ModeloEtiquetaExit();
    void PesquisaModeloArquivo();
    void PesquisaModeloEtiqueta();

  private:
    void monta(QWidget* pagina, plat::DataSource& dados);
    void limpaModelo(const char* id, const char* descricao);

    plat::Query& fornecedor_;
};

}  // namespace roles
