#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

#include "frame/forms/C_DetailGrid5.h"
#include "registry/U_Entidade2_Detalhe.h"

class QWidget;

namespace plat {
class DBEdit;
class DBRadioGroup;
class DBDateEdit;
class SpeedButton;
class DataSet;
class Field;
class DataSource;
class DbError;
}  // namespace plat

namespace forms {
class TF_DetailGrid2;
}

// What every role screen of the entity detail does alike: it shows an
// inactive party read-only, offers "&Grava" only while its role row is being
// changed, saves that row with the party's relationship row inside the
// detail's transaction (never committing) and asks before closing with
// changes. A screen keeps one TelaPapel and calls it from its handlers.
namespace roles {

// The open entity detail the role screens read the party from.
registry::TF_Entidade2_Detalhe& EntidadeAberta();

// A field by its name in the code's own spelling.
plat::Field& Campo(plat::DataSet& q, const char* nome);

class TelaPapel {
  public:
    TelaPapel(forms::TF_DetailGrid2& tela, plat::DataSet& papel, plat::DataSource& dados,
              registry::TTipoEntidade tipo);
    ~TelaPapel();
    TelaPapel(const TelaPapel&) = delete;
    TelaPapel& operator=(const TelaPapel&) = delete;

    // The open party's ATIVA is not 0.
    static bool EntidadeAtiva();
    // The end of the screen's show: an inactive party leaves only "&Sair";
    // an active one enables everything but "&Grava", which follows the row.
    // A caller may ask for the inactive party's mode whatever the party is.
    void AplicaModoEntidade(bool somenteLeitura = false);
    // The role row and the relationship row stored; raises on failure with
    // the row back in edit and its changes kept.
    bool Grava();
    // What the screen puts into its row at every save while the row is being
    // changed, before it is stored (a code, the party's identity).
    void AoGravar(std::function<void()> prepara) { prepara_ = std::move(prepara); }
    // "&Grava": saves and closes with OK.
    void GravaEFecha();
    // The close question while the row is being changed: Yes saves (a failed
    // save keeps the screen), No leaves without storing, Cancel stays. A
    // read-only screen (inactive party) has nothing to store and just closes.
    void FechaQuery(bool& canClose);

  private:
    forms::TF_DetailGrid2& tela_;
    plat::DataSet& papel_;
    plat::DataSource& dados_;
    int escuta_ = 0;
    registry::TTipoEntidade tipo_;
    bool inativa_ = false;
    std::function<void()> prepara_;
};

// The form every role screen is, over the record editor its screen names:
// no "&Novo" (one role row per party), "&Grava" saves and closes, closing
// with changes asks; the screen gives its TelaPapel.
template <class Base>
class TF_TelaPapelSobre : public Base {
  public:
    explicit TF_TelaPapelSobre(QWidget* owner) : Base(owner) {
        this->B_Novo->setVisible(false);
        this->B_Novo->setFixedWidth(0);
    }

  protected:
    virtual TelaPapel& papel() = 0;
    void FormCloseQuery(bool& canClose) override { papel().FechaQuery(canClose); }
    // The close question is FormCloseQuery's; the base's own is not asked.
    void FormClose(plat::CloseAction&) override {}
    void B_GravaClick() override { papel().GravaEFecha(); }
    void B_NovoClick() override {}
};

using TF_TelaPapel = TF_TelaPapelSobre<forms::TF_DetailGrid2>;
using TF_TelaPapel5 = TF_TelaPapelSobre<forms::TF_DetailGrid5>;

// A code edit's look-up: its button and F3 in the edit run busca, leaving
// the edit runs saida.
void LigaPesquisa(plat::DBEdit* edit, plat::SpeedButton* botao, std::function<void()> busca,
                  std::function<void()> saida);

// A blank date edit takes the date typed from its first position, also when
// the first key inserts the row and the edit is redrawn with the cursor at
// its end.
void DataDoInicio(plat::DBDateEdit* edit);

// The bold navy of the names beside the codes.
void Destaca(QWidget* w);

// "Tipo Pessoa" in two columns over the role row's TIPO_PESSOA: "A"
// agricultural firm, "C" co-operative, "F" individual, "J" any other firm.
plat::DBRadioGroup* RadioTipoPessoa(QWidget* pai, plat::DataSource* ds);

// A role dataset whose database errors are reported as "Erro durante a
// gravação dos dados." and the database's message; the apply then ends silently.
void MostraErroGravacao(plat::DataSet& papel);

struct FraseRestricao {
    const char* restricao;  // the constraint's name, with or without its schema
    const char* frase;
};

// The sentence of the constraint the error names; otherwise senao, or the
// database's own message when senao is empty.
QString FraseDoErro(const plat::DbError& erro, std::initializer_list<FraseRestricao> frases,
                    const QString& senao = {});

// The row of a role screen's detail form written inside whatever
// transaction is open, never committing: a pending edit posted, the cache
// applied and cleared. A refusal takes back only what this wrote, puts the
// row back into edit with what was typed and raises.
void GravaDetalhe(plat::DataSet& linha);

// The close question of a form editing one row, while the row is being
// changed: "Deseja gravar os dados?" Yes saves through grava (a failed save
// keeps the form), No closes without storing, Cancel stays.
void PerguntaAoFechar(forms::TF_DetailGrid2& tela, plat::DataSet& linha,
                      const std::function<bool()>& grava, bool& canClose);

// A detail dataset of a role screen: a refused write shows the sentence of
// its constraint (FraseDoErro) in a warning box "Mensagem" and ends silently.
void MostraFraseRestricao(plat::DataSet& detalhe, std::initializer_list<FraseRestricao> frases,
                          const QString& senao = {});

}  // namespace roles
