#pragma once

#include <QPointer>
#include <array>

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_EntryGrid2.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"

namespace registry {

class TF_Pesquisa_Entidade2;

// "Entidade": the parties, filtered by the roles they hold and by their
// active flag, searched on one column, and opened in the entity detail to be
// created, changed or deleted. A vehicle screen also comes here to register
// or edit a driver as a third party.
class TF_Entidade2 : public forms::TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2(QWidget* owner = nullptr);
    ~TF_Entidade2() override;

    // Which of the nine filter positions the shown role boxes took.
    bool posicao1 = false, posicao2 = false, posicao3 = false, posicao4 = false, posicao5 = false,
         posicao6 = false, posicao7 = false, posicao8 = false, posicao9 = false;
    bool alterandoCliente = false;
    bool isNovoCliente = false;

    plat::Query qryEntidades;
    plat::DataSource dsEntidades{&qryEntidades};
    // One row: the type id and the "Ativado" flag of each role.
    plat::Query Q_Tipo_Entidade;
    // The connected user's employee row.
    plat::Query Q_PermissaoUsuario;

    plat::DBGrid* ListaEntidades;
    plat::ComboBox* ComboBox1;  // the column searched
    plat::ComboBox* ComboBox2;  // the operator
    plat::Edit* Word_Search;
    plat::RadioButton* RadioMaiuscula;
    plat::RadioButton* RadioMinuscula;
    plat::RadioButton* RadioIdentico;
    plat::SpeedButton* B_Pesquisa;
    plat::RadioGroup* cxRGAtivas;  // "Ativas", "Inativas"
    plat::GroupBox* GroupBox1;
    // The role boxes, by role (TTipoEntidade order), and "Todas".
    std::array<plat::CheckBox*, kTiposEntidade> cbTipos{};
    plat::CheckBox* cbTodas;
    plat::SpeedButton* B_PreCadastros;
    plat::SpeedButton* B_PesquisaTipo;  // hidden: shows the role filter dialog
    plat::MenuItem* PreCadastros1;

    // Reapplies the role and active filters to the current statement and
    // reopens the list.
    void Atualiza_Grid();
    // The comparison of the search for the operator; the value is always the
    // bound :VALOR_PESQUISA, shaped by ValorPredicado.
    static QString Predicado(const QString& operador);
    static QString ValorPredicado(const QString& operador, const QString& valor);
    // The type id of a role as the list knows it (0 when none).
    qint64 idTipo(TTipoEntidade tipo);

    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_PesquisaClick();
    void B_PreCadastrosClick();
    void B_PesquisaTipoClick();
    void ListaEntidadesTitleClick(const plat::GridColumn& column);

    // A vehicle screen's driver: "INSERT" registers a new third party, any
    // other operation edits the party whose employee code the caller's row
    // holds. The code the detail ends with is written back into `table`.
    void entidadeTerceiroPeloCadastroVeiculo(const QString& operacao, plat::DataSet& table);

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

  private:
    void montaConsultas();
    void montaPesquisa();
    void montaTiposEntidade();
    void montaBarra();
    void abreTiposEntidade();
    void mostraTiposAtivados();
    void aplicaPapeis();
    void papelClick(TTipoEntidade tipo);
    void todasClick();
    bool algumPapelMarcado() const;
    void carregaPreferencias();
    TF_Entidade2_Detalhe* criaDetalhe();
    void abreDetalhe(int id, bool insere, const QString& situacao);

    QString sqlOriginal_;    // the statement as designed
    bool marcando_ = false;  // boxes being set by the list itself
    QPointer<TF_Pesquisa_Entidade2> pesquisa_;
};

extern TF_Entidade2* F_Entidade2;

}  // namespace registry
