#pragma once

#include <optional>

#include "frame/forms/U_PesquisaGlobal2.h"
#include "ui/Buttons.h"
#include "ui/GridView.h"

namespace forms {

// What a caller fills before TF_PesquisaGlobal5Report::Open.
struct TParametrosPesquisa {
    QString Sql;
    plat::Value ResultField = 1;
    plat::Value DefaultField = 2;
    plat::Value DefaultOperator = 3;
    QString nomeCampoAtivo;  // the active-flag column; "ATIVO" when the statement names one
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The look-up of the fifth kind with a filter on an active flag and, when
// asked, ticks to choose several rows. With several rows to choose, the
// statement's first column is SEL, the tick (1 or 0), which stays in the
// query's cache and is never written.
class TF_PesquisaGlobal5Report : public TF_PesquisaCampos {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);

    TParametrosPesquisa parametrosPesquisa;
    // Eleven columns: the tick (grdColunSelecionado), nine for the
    // statement's fields (grdColuna1 to grdColuna9), and the active flag
    // (grdAtivo, hidden).
    plat::GridView* cxGrid1DBTableView1;
    plat::SpeedButton* B_Localiza;
    plat::Panel* pnlAtivo;
    plat::CheckBox* chkAtivos;
    plat::CheckBox* chkInativos;
    plat::Panel* pnlMultiplasSelecao;
    plat::SpeedButton* btnSelecionarTodos;
    plat::SpeedButton* btnDesmarcarTodos;
    plat::SpeedButton* btnInverterSelecao;
    int Tag = 0;

    // The chosen values as text (one per ticked row with several to
    // choose), or nothing when the user cancels.
    std::optional<QStringList> Open();
    void LimpaParametros();
    void MontaConsulta();
    void B_LocalizaClick();

  protected:
    void FormShow() override;
    void Pesquisa() override { B_LocalizaClick(); }
    void GridDblClick() override;

  private:
    enum class Tick { All, None, Invert };
    void tickAll(Tick tick);
    void bindColumns();
    QStringList chosen();
};

extern LazyForm<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

}  // namespace forms
