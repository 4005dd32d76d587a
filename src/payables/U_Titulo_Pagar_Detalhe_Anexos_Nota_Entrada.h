#pragma once

#include <memory>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Form.h"
#include "ui/DBGrid.h"

namespace payables {

// "Titulo Pagar Detalhe Anexos Nota Entrada": the files of an incoming
// invoice and those of the payable titles that pay it, each opened from a
// private copy.
class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() override;

    std::unique_ptr<plat::Query> Q_NotaEntradaAnexos;
    std::unique_ptr<plat::DataSource> DS_NotaEntradaAnexos;
    plat::DBGrid* cxGridAnexosNota;

    // Lists the invoice's attachments; false when it has none.
    bool AbreAnexos(const plat::Value& notaEntrada);
    // The current row's file, from the invoice's or the title's attachments.
    void AbreAnexo();
};

}  // namespace payables
