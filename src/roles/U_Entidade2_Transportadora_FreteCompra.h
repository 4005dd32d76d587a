#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

class QWidget;

namespace roles {

class TF_Entidade2_Transportadora;

// The carrier's tab "Frete Compra": how its freight on purchases is
// calculated, whether closing the freight makes a transport-receipt title
// (with its species, series, entry category and operation natures), and how
// each company's freight value splits into two title species. The split
// rows are edited in their grid and written at once.
class AbaFreteCompra {
  public:
    AbaFreteCompra(TF_Entidade2_Transportadora& tela, QWidget* pagina);
    AbaFreteCompra(const AbaFreteCompra&) = delete;
    AbaFreteCompra& operator=(const AbaFreteCompra&) = delete;

    plat::Query Q_Rateio_Frete_Compra;
    plat::UpdateSql Upd_Rateio_Frete_Compra;
    plat::DataSource DS_Rateio_Frete_Compra{&Q_Rateio_Frete_Compra};

    plat::DBEdit* DBEdit2;
    plat::SpeedButton* btnCalculoFrete;
    plat::DBCheckBox* DBCheckBox1;
    plat::DBEdit *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7;
    plat::SpeedButton *btnCategoriaEntrada, *btnNaturezaDe, *btnNaturezaFe;
    plat::SpeedButton *b_adiciona_rateio, *b_exclui_rateio;
    plat::DBGrid* DBGrid1;

    void Abre();
    // The title fields follow GERA_CTRC as the screen shows the row.
    void MostraDaLinha();
    void DBCheckBox1Click();
    void b_adiciona_rateioClick();
    void b_exclui_rateioClick();
    void DBGrid1ColExit(int coluna);
    void DBGrid1ColumnLookup(int coluna);
    // A split row still being typed is posted when the screen closes.
    void PostaPendente();

  private:
    void montaConsulta();
    void monta(QWidget* pagina);
    void liberaTitulo(bool ligado);
    void Q_Rateio_Frete_CompraBeforePost();
    void resolveEspecie(const char* codigo, const char* especie, int coluna);

    TF_Entidade2_Transportadora& tela_;
};

}  // namespace roles
