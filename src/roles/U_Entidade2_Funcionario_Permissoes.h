#pragma once

#include <QMap>
#include <QString>

namespace plat {
class CheckBox;
class DBCheckBox;
class DBRadioGroup;
class GroupBox;
class PageControl;
class TabSheet;
}  // namespace plat

namespace roles {

class TF_Entidade2_Funcionario;

// The "Permissões" tab of the employee screen: ten pages of boxes and mode
// groups made from the profile's definition table, and the rules by which
// one box governs another.
class PermissoesFuncionario {
  public:
    PermissoesFuncionario(TF_Entidade2_Funcionario& tela, plat::TabSheet* aba);

    plat::PageControl* paginas() const { return paginas_; }
    plat::TabSheet* pagina(const QString& titulo) const { return paginasPorNome_.value(titulo); }
    plat::DBCheckBox* caixa(const QString& coluna) const { return caixas_.value(coluna); }
    plat::DBRadioGroup* modo(const QString& coluna) const { return modos_.value(coluna); }
    plat::DBCheckBox* cbVerificaEstoque2 = nullptr;  // the second box of VERIFICA_ESTOQUE
    plat::CheckBox* cbPagamentoOrcamento = nullptr;  // no column: shows the budget mode
    plat::DBRadioGroup* rgAprovacaoPedidoAgri = nullptr;

    // The page of payroll rights is never shown.
    void OcultaFolha();
    // Entering the tab: "Vendas" first, each mode group shown by its box.
    void AoEntrar();
    // The enabled and visible states the governing boxes give.
    void AplicaRegras();
    // After the row is read: the budget box follows its mode.
    void AposLeitura();
    // The order-approval group of the current company's branch.
    void EscolheAprovacaoPedido();
    void AtualizaTituloRomaneioIntegrado();
    // Before a post: the modes of unticked boxes stored as none.
    void ConfirmaAntesDaGravacao();

  private:
    void monta(plat::TabSheet* aba);
    void clicou(const QString& coluna);
    void mostraModos();
    bool marcada(const char* coluna) const;
    void poe(const char* coluna, const QString& valor);

    TF_Entidade2_Funcionario& tela_;
    plat::PageControl* paginas_ = nullptr;
    QMap<QString, plat::TabSheet*> paginasPorNome_;
    QMap<QString, plat::DBCheckBox*> caixas_;
    QMap<QString, plat::DBRadioGroup*> modos_;
};

}  // namespace roles
