#pragma once

#include <QObject>
#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui/Buttons.h"
#include "ui/DBGrid.h"

namespace registry {

// The client's ledger account per company, typed into the client screen's
// grid (used instead of the client's single account). Rows start only from
// "Adiciona"; the company and account typed are checked as the user leaves
// their columns and again before the row is posted, and every posted or
// deleted row is written at once, without a commit.
class TEntidade2ClienteParametroConta : public QObject {
  public:
    struct Ligacao {
        plat::Query* query = nullptr;
        plat::DBGrid* grade = nullptr;            // DBGrid15
        plat::SpeedButton* adiciona = nullptr;    // SpeedButton21
        plat::SpeedButton* exclui = nullptr;      // SpeedButton22
        std::function<plat::Value()> cliente;     // the client's code
        std::function<plat::Value()> contaUnica;  // the client's single account number
        // Readies the client row (inserted when missing, saved first); false stops.
        std::function<bool()> preparaCliente;
        std::function<bool()> somenteLeitura;
    };

    explicit TEntidade2ClienteParametroConta(QObject* parent = nullptr);

    // The rows with their company's name and their account's number and name.
    static QString SqlParametroConta();
    void Liga(const Ligacao& ligacao);

    plat::UpdateSql Upd_ParametroConta;
    plat::DataSource DS_ParametroConta;
    bool permiteAdicionar() const { return permiteAdicionar_; }

    // "Excluir" is enabled while the list has a row.
    void HabilitaExclui();
    void SpeedButton21Click();
    void SpeedButton22Click();
    // F3 on the company or account column of a row being typed.
    void DBGrid15KeyDown(int& key);
    // Leaving a column of a row being typed; throws when the value is refused.
    void DBGrid15ColExit(int coluna);

  private:
    plat::DataSet& q() { return *ligacao_.query; }
    void beforeInsert();
    void afterInsert();
    void beforePost();
    void afterPost();
    void colunaMudou(const QModelIndex& atual, const QModelIndex& anterior);
    // The company's name when it exists with a chart of accounts; refuses otherwise.
    plat::Value confereEmpresa(const plat::Value& empresa);
    // The account's key and name; refuses an unknown, parent or inactive account.
    void confereConta(const plat::Value& empresa, const plat::Value& conta, bool deCliente);
    Ligacao ligacao_;
    bool permiteAdicionar_ = false;
    bool voltando_ = false;
};

}  // namespace registry
