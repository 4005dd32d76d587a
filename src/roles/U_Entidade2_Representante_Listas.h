#pragma once

#include <QString>
#include <array>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui/Buttons.h"
#include "ui/DBGrid.h"

namespace roles {

class TF_Entidade2_Representante_Detalhe_Linha;
class TF_Entidade2_Representante_Detalhe_Especie_Cobranca;
class TF_Entidade2_RepresentanteCateg;

// The agent's commercial lists under "Preferências". Lines, charge kinds and
// order categories are edited one row at a time in an editor of their own;
// price tables, payment conditions and quotas only name the row they link,
// picked in the look-up and written at once. Every list can link at once
// everything not yet linked to the agent.

// What the lists ask of the screen holding them.
class AgenteDasListas {
  public:
    virtual ~AgenteDasListas() = default;
    // The agent's code; 0 while it has no row.
    virtual qint64 codigoRepresentante() const = 0;
    // The agent row stored before a link is written to its code.
    virtual void gravaAntes(bool voltaEdicao) = 0;
};

class TRepresentanteListas {
  public:
    // The lists in the order of their table of differences.
    enum Lista { Linhas, Especies, Categorias, Tabelas, Condicoes, Cotas, kListas };

    // One page per list, in the order of Lista.
    TRepresentanteListas(AgenteDasListas& agente, const std::array<QWidget*, kListas>& paginas);
    ~TRepresentanteListas();
    TRepresentanteListas(const TRepresentanteListas&) = delete;
    TRepresentanteListas& operator=(const TRepresentanteListas&) = delete;

    struct ListaAgente {
        plat::Query q;
        plat::UpdateSql upd;
        plat::DataSource ds{&q};
        plat::DBGrid* grade = nullptr;
        plat::SpeedButton* adiciona = nullptr;
        plat::SpeedButton* modifica = nullptr;  // lists with an editor only
        plat::SpeedButton* exclui = nullptr;
        plat::SpeedButton* todas = nullptr;
    };
    ListaAgente listas[kListas];
    plat::Query& Q_Linha = listas[Linhas].q;
    plat::Query& Q_Especie_Pagamento = listas[Especies].q;
    plat::Query& Q_Categoria_Pedido = listas[Categorias].q;
    plat::Query& Q_Tabela_Preco = listas[Tabelas].q;
    plat::Query& Q_Condicao_Pagamento = listas[Condicoes].q;
    plat::Query& Q_Cota = listas[Cotas].q;
    plat::DataSource& DS_Linha = listas[Linhas].ds;
    plat::DataSource& DS_Especie_Pagamento = listas[Especies].ds;
    plat::DataSource& DS_Categoria_Pedido = listas[Categorias].ds;

    // The one statement of "Adicionar Todas" for the list, its parameter the
    // agent's code (:CODIGO).
    static QString SqlAdicionaTodas(Lista lista);
    // The statement's parameter values.
    plat::Value ValorAdicionaTodas(const QString& param) const;

    // Opens the lists with the agent's code; quotas only when asked.
    void Abre(bool cotas);
    void Reabre(Lista lista);
    qint64 codigoRepresentante() const;

    void AdicionaClick(Lista lista);
    void ModificaClick(Lista lista);
    void ExcluiClick(Lista lista);
    void AdicionarTodasClick(Lista lista);

  private:
    void montaLinhas();
    void montaEspecies();
    void montaCategorias();
    void montaVinculos();
    void montaAbas(const std::array<QWidget*, kListas>& paginas);
    // The look-up of a plain link list and the link written at once.
    void adicionaVinculo(Lista lista);

    AgenteDasListas& agente_;
    TF_Entidade2_Representante_Detalhe_Linha* linha_ = nullptr;
    TF_Entidade2_Representante_Detalhe_Especie_Cobranca* especie_ = nullptr;
    TF_Entidade2_RepresentanteCateg* categ_ = nullptr;
};

}  // namespace roles
