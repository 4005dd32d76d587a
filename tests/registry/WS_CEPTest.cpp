#include <gtest/gtest.h>

#include "soap/Census.h"
#include "soap/InvokableRegistry.h"
#include "soap/Wsdl.h"
#include "wscontracts/ContractUnits.h"
#include "wscontracts/other/WS_CEP.h"

using namespace plat::soap;

TEST(PostcodeContract, TheLibraryLoadRegistersTheServiceAndItsTypes) {
    wscontracts::registerAll();
    const auto info = invRegistry().interfaceInfo(registry::WS_CEP::IQVRCep);
    ASSERT_TRUE(info && info->registered);
    EXPECT_EQ(info->ns, "urn:U_QVR-IQVRCep");
    EXPECT_EQ(info->encoding, "utf-8");
    EXPECT_FALSE(info->isDocument());
    EXPECT_EQ(info->soapAction("ConsultaCep"), "urn:U_QVR-IQVRCep#ConsultaCep");

    const Census census = takeCensus();
    QStringList operations;
    for (const QString& op : census.operations)
        if (op.startsWith("IQVRCep."))
            operations << op.mid(8);
    EXPECT_EQ(operations, (QStringList{"AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest",
                                       "AS_GetProviderNames", "AS_GetParams", "AS_RowRequest",
                                       "AS_Execute", "ConsultaCep", "ConsultaEndereco"}));
    EXPECT_TRUE(census.records.contains("CepStruct {urn:ActionWebService}CepStruct"));
    EXPECT_TRUE(census.arrays.contains("CepStructArray {urn:ActionWebService}CepStructArray"));

    // The description a peer's tools would read names the operations with
    // their parameters in order.
    const QString description = wsdl(registry::WS_CEP::IQVRCep, QUrl("http://localhost/cep"));
    EXPECT_TRUE(description.contains("ConsultaEndereco")) << description.toStdString();
    const qsizetype limit = description.indexOf("name=\"limit\"");
    EXPECT_GT(limit, description.indexOf("name=\"uf\""));
    EXPECT_LT(limit, description.indexOf("name=\"pInfo\"", limit));
}
