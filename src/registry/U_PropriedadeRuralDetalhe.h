#pragma once

#include <QDate>
#include <QFormLayout>
#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace registry {

class TF_PropriedadeRuralCulturaDetalhe;
class TF_PropriedadeRuralTalhaoDetalhe;
class TF_PropriedadeRuralSocioDetalhe;
class TF_PropriedadeRuralDetalheArrendatario;
class TF_PropriedadeRuralDetalheMatricula;

// Look-ups the property and its list editors share.
namespace propriedade {

// Searches of the reference tables (look-up dialog by field).
QString SqlUnidadeMedida();
QString SqlCultura();
QString SqlVariedade();

// The description of the code in the field campoCodigo, written into
// campoDescricao (Null when the code is unknown or empty). True when known.
bool Descreve(plat::DataSet& q, const QString& campoCodigo, const QString& campoDescricao,
              const QString& tabela, const QString& colunaDescricao, const QString& colunaCodigo);
// A code chosen in the look-up dialog by field goes into the field; false
// when the user cancelled.
bool EscolheCodigo(plat::DataSet& q, const QString& campo, const QString& sql, int resultado,
                   int campoPadrao, bool porPalavra);
// The code must name a row of the table: a row left with an unknown code
// would vanish from the lists, which join the table (or lose the code, where
// the join is outer). An empty code is refused only when obrigatorio. Warns
// "<rotulo> inexistente no cadastro!" and refuses (SilentAbort) otherwise.
void ExigeCadastro(plat::DataSet& q, const QString& campo, const QString& rotulo,
                   const QString& tabela, const QString& colunaCodigo, bool obrigatorio = true);
// A row of a form: the controls side by side after their caption.
void Linha(QFormLayout* f, const QString& rotulo, std::initializer_list<QWidget*> controles);
// A code edit with its search button (also F3) and its description.
struct CampoCodigo {
    plat::DBEdit* edit;
    plat::SpeedButton* botao;
    plat::DBText* descricao;
};
CampoCodigo NovoCampoCodigo(QWidget* pai, const QString& nome, plat::DataSource* fonte,
                            const QString& campo, const QString& campoDescricao,
                            std::function<void()> exit, std::function<void()> busca);
// Months of a lessee contract from a date: the same day so many calendar
// months later, or the month's last day when the month is shorter.
QDate VencimentoArrendamento(const QDate& base, int meses);

}  // namespace propriedade

// "Propriedade Rural": one rural property of the client screen's list, with
// its address, notary's office, technical data, possession and collection
// post, and the lists that hang from it. A list row always has a stored
// property: adding to a new property saves the property first.
class TF_PropriedadeRuralDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_PropriedadeRuralDetalhe(QWidget* owner = nullptr);
    ~TF_PropriedadeRuralDetalhe() override;

    // The client's properties, each column under its display name.
    static QString SqlPropriedade();
    // Makes the client screen's property list this editor's table; entidade
    // gives the client's entity.
    void LigaConsulta(plat::Query& q, std::function<plat::Value()> entidade);

    plat::UpdateSql upd_Propriedade;
    plat::DataSource dsPropriedade;

    // The property's lists, opened for its key at every show.
    plat::Query Q_Cultura, Q_Talhao, Q_Socio, Q_Arrendatario, Q_Matricula;
    plat::DataSource dsCultura{&Q_Cultura}, dsTalhao{&Q_Talhao}, dsSocio{&Q_Socio},
        dsArrendatario{&Q_Arrendatario}, dsMatricula{&Q_Matricula};

    TF_PropriedadeRuralCulturaDetalhe* F_Cultura = nullptr;
    TF_PropriedadeRuralTalhaoDetalhe* F_Talhao = nullptr;
    TF_PropriedadeRuralSocioDetalhe* F_Socio = nullptr;
    TF_PropriedadeRuralDetalheArrendatario* F_Arrendatario = nullptr;
    TF_PropriedadeRuralDetalheMatricula* F_Matricula = nullptr;

    plat::PageControl* PageControl1;
    plat::TabSheet *tsGeral, *tsTecnico, *tsCultura, *tsTalhao, *tsSocios, *tsArrendatario,
        *tsMatriculas;
    plat::DBEdit *dbeCodigo, *dbeNome, *dbeCEP, *dbeEndereco, *dbeComplemento, *dbeCidade, *dbeUF,
        *dbeFone, *dbeCelular, *dbeInscricaoEstadual, *dbeCartorio, *dbeCidadeCartorio,
        *dbeUFCartorio, *dbeFoneCartorio, *dbePostoColeta, *dbeAreaTotal, *dbeUnidadeArea,
        *dbeAreaPropria, *dbeAreaArrendada, *dbeProdutividade, *dbeUnidadeProdutividade,
        *dbeNomeGrupo;
    plat::SpeedButton *sbCEP, *sbUF, *sbUFCartorio, *sbPostoColeta, *sbUnidadeArea,
        *sbUnidadeProdutividade;
    plat::DBText *txtEstado, *txtEstadoCartorio, *txtNomePosto, *txtUnidadeArea,
        *txtUnidadeProdutividade;
    plat::DBRadioGroup* rgTipoPosse;
    plat::DBCheckBox *cbPlantioDireto, *cbPossuiAgriculturaPrecisao;
    plat::Panel* pnlPostoColeta;
    plat::DBGrid *grdCultura, *grdTalhao, *grdSocio, *grdArrendatario, *grdMatricula;

    // Postcode exit: false when the postcode is unknown (the focus went to
    // "Inscrição Estadual").
    bool dbeCEPExit();
    void sbCEPClick();
    void dbeUFExit();
    void dbeUFCartorioExit();
    void dbePostoColetaExit();
    void dbeUnidadeAreaExit();
    void dbeUnidadeProdutividadeExit();
    void sbUFClick();
    void sbUFCartorioClick();
    void sbPostoColetaClick();
    void sbUnidadeAreaClick();
    void sbUnidadeProdutividadeClick();
    void rgTipoPosseClick();

    void AdicionaCultura();
    void ModificaCultura();
    void ExcluiCultura();
    void AdicionaTalhao();
    void ModificaTalhao();
    void ExcluiTalhao();
    void AdicionaSocio();
    void ModificaSocio();
    void ExcluiSocio();
    void AdicionaArrendatario();
    void ModificaArrendatario();
    void ExcluiArrendatario();
    void AdicionaMatricula();
    void ModificaMatricula();
    void ExcluiMatricula();

    void Grava() override;
    // Saves the property (post, apply, commit) and puts it back into edit.
    void GravaPropriedade();
    void AbreListas();

  protected:
    void FormShow() override;

  private:
    void montaGeral();
    void montaTecnico();
    void montaListas();
    plat::DBGrid* lista(plat::TabSheet* aba, const char* grade, plat::DataSource* fonte,
                        const std::vector<plat::GridColumn>& colunas,
                        const std::vector<std::pair<const char*, std::function<void()>>>& botoes,
                        const char* menu);
    void buscaEstado(plat::DBEdit* edit, const QString& campo, const QString& descricao);
    void propriedadeAntesDeGravar();
    void confere();
    void novaPropriedade();
    plat::Value chave() const;
    // Saves a new property before a list row is added to it.
    void gravaSeNova();
    void reabre(plat::Query& q);
    std::function<plat::Value()> entidade_;
};

extern TF_PropriedadeRuralDetalhe* F_PropriedadeRuralDetalhe;

}  // namespace registry
