#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "registry/CheckCPF_CGC.h"
#include "ui/DataControls.h"

namespace registry {

// "Cliente Proprietário": one owner of the client with his share of the
// business. The client screen makes it once and reuses it for every row.
class TF_Entidade2_Cliente_Proprietario : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Proprietario(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Proprietario() override;

    static QString SqlProprietario();
    // Makes the client screen's list this editor's table. cliente gives the
    // client's code, documento the party's own CPF/CNPJ.
    void LigaConsulta(plat::Query& q, std::function<plat::Value()> cliente,
                      std::function<QString()> documento);

    plat::UpdateSql Upd_Entidade2_Proprietario;
    plat::DataSource DS_Entidade2_Proprietario;

    plat::DBEdit* DBEdit3;  // name
    plat::DBEdit* DBEdit4;  // CPF/CNPJ, typed without punctuation
    plat::DBEdit* DBEdit1;  // share
    plat::DBDateEdit* DBDateEdit1;
    TCheckCPF CheckCPF1;
    TCheckCGC CheckCGC1;

    // The share the owner being changed had when Modifica was pressed (0 for
    // a new owner) and the share taken when the percentage edit is left.
    double PercentualAntigo = 0;
    double PercentualNovo = 0;

    // The document and share checks run before the save starts: a refused
    // owner stays in the editor and nothing of the session is written,
    // committed or rolled back.
    void Grava() override;
    void ConfereProprietario();

  private:
    void novaLinha();
    void confereDocumento(const QString& documento);
    void conferePercentual();
    void confereOutrosClientes(const QString& documento);
    std::function<plat::Value()> cliente_;
    std::function<QString()> documento_;
};

}  // namespace registry
