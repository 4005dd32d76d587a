#pragma once

#include <QVariant>
#include <memory>
#include <vector>

#include "db/DataSource.h"
#include "db/Query.h"

class QWidget;

namespace plat {
class ComboBox;
class DBGrid;
class Edit;
class PopupMenu;
class SpeedButton;
}  // namespace plat

// The supplier screen's tab "Fornecimento": the material families and groups
// the supplier supplies (upper grid) and, for the pair the clerk stands on,
// the supplier's materials of that family and group (lower grid). The tab is
// a part the supplier screen owns; it reaches the screen only through
// FornecedorDaAba.
namespace roles {

class FornecedorDaAba {  // what the tab asks of the supplier screen
  public:
    virtual ~FornecedorDaAba() = default;
    // The supplier row stored (inserted when missing, saved while being
    // changed) before a family/group is attached to it; false stops the action.
    virtual bool GravaAntesDoSatelite() = 0;
    // CODIGO_FORNECEDOR of the stored row; null when there is none yet.
    virtual QVariant CodigoFornecedor() const = 0;
    // An inactive party: the tab only shows.
    virtual bool SomenteLeitura() const = 0;
};

class AbaFornecimento {
  public:
    AbaFornecimento(QWidget* pagina, FornecedorDaAba& fornecedor);
    ~AbaFornecimento();
    AbaFornecimento(const AbaFornecimento&) = delete;
    AbaFornecimento& operator=(const AbaFornecimento&) = delete;

    // Opens both grids for the supplier's stored row; Fecha closes them.
    void Abre();
    void Fecha();
    // The family/group grid read again, standing on the supplier, family and
    // group given (the last row when they are not found; the current one
    // when called without keys).
    void AtualizaGridFamiliaGrupo();
    void AtualizaGridFamiliaGrupo(const QVariant& fornecedor, const QVariant& familia,
                                  const QVariant& grupo);
    // The material grid read again for the current family/group, standing
    // on the supplier's material given (the last row when not found).
    void AtualizaGridMaterial();
    void AtualizaGridMaterial(const QVariant& fornecedor, const QVariant& material);
    // Both search-column choosers back on their first item (each show of the
    // screen).
    void ReiniciaPesquisas();
    // Entering the tab: the family/group search box takes the focus.
    void FocaPesquisa();
    // "&Modifica" of the material grid opened the material form: it may not
    // change the material itself. Read by the material form.
    bool ModificandoMaterial() const { return modifica_ == 1; }
    // The one statement the bulk inclusion of a family/group's materials
    // runs (:CODIGO_FORNECEDOR, :CODIGO_FAMILIA, :CODIGO_GRUPO).
    static QString SqlIncluiTodosMateriais();
    // The supplier code of the screen's row, for the tab's dialogs.
    QVariant CodigoFornecedorDaAba() const;

    // The family/group grid's buttons.
    void sbInsFamiliaGrupoClick();
    void sbEditFamiliaGrupoClick();
    void sbDelFamiliaGrupoClick();
    void sbAdicionaTodosClick();
    // The material grid's buttons.
    void sbInsMaterialClick();
    void sbEditMaterialClick();
    void sbDelMaterialClick();
    // "&Modifica", "&Exclui" and the material grid's buttons follow the rows.
    void AtualizaBotoesFornecimento();

    plat::Query qryGrupoFornecedor, qryMaterialFornecedor;
    plat::DataSource dsGrupoFornecedor{&qryGrupoFornecedor};
    plat::DataSource dsMaterialFornecedor{&qryMaterialFornecedor};

    plat::SpeedButton *sbInsFamiliaGrupo, *sbEditFamiliaGrupo, *sbDelFamiliaGrupo, *sbAdicionaTodos;
    plat::SpeedButton *sbInsMaterial, *sbEditMaterial, *sbDelMaterial;
    plat::ComboBox *cbPesquisaFamiliaGrupo, *cbPesquisaMaterial;
    plat::Edit *edPesquisaFamiliaGrupo, *edPesquisaMaterial;
    plat::DBGrid *dbgFamiliaGrupo, *dbgMaterial;
    plat::PopupMenu *pmFamiliaGrupo, *pmMaterial;

  private:
    class Pesquisa;
    void montaFamiliaGrupo(QWidget* pagina);
    void montaMaterial(QWidget* pagina);
    QVariant campoGrupo(const char* nome) const;
    // The bulk inclusion of every material of the current family and group
    // the supplier lacks, in one statement; true when it stored them.
    bool incluiTodosMateriais(const QVariant& fornecedor);
    void abreDetalheMaterial(const QVariant& material, bool insere);
    void reabreMaterial(const QVariant& fornecedor, const QVariant& material, bool ultimaSeFaltar);

    QWidget* pagina_;
    FornecedorDaAba& fornecedor_;
    int modifica_ = 0;
    // The keys the family/group grid last stood on after a save.
    std::vector<QVariant> gravado_;
    std::unique_ptr<Pesquisa> pesquisaGrupo_, pesquisaMaterial_;
};

}  // namespace roles
