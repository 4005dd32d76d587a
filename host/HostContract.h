/* What the ERP host and the collections module (libcobranca.so) share: the
 * signatures of the module's five exports and the custody screen the host
 * lends to the two custody entry points. Plain C, so any host can use it. */
#ifndef COBRANCA_HOST_CONTRACT_H
#define COBRANCA_HOST_CONTRACT_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct pg_conn PGconn;

/* The host's custody screen, as the custody entry points read it. The host
 * fills version and size; the module refuses a screen it does not know. */
#define COBRANCA_CUSTODY_SCREEN_VERSION 1
typedef struct CobrancaCustodyScreen {
    uint32_t version;
    uint32_t size; /* sizeof(CobrancaCustodyScreen) as the host built it */
} CobrancaCustodyScreen;

/* Lends the host's open session; the first and third arguments are unused. */
typedef void (*CobrancaDBSync)(void* unused1, PGconn* session, void* unused3);
/* Opens the collection follow-up console; the first argument is unused. */
typedef void (*CobrancaConsole)(void* unused, bool modal);
/* Writes the remittance file, or reads the return file, of the custody screen. */
typedef void (*CobrancaCustody)(CobrancaCustodyScreen* screen);
/* Frees the module's shared objects before the host unloads it. */
typedef void (*CobrancaLibExit)(void);

#define COBRANCA_EXPORT_DBSYNC "DBSync"
#define COBRANCA_EXPORT_CONSOLE "Ex_F_Consulta_Acompanhamento_Operacional"
#define COBRANCA_EXPORT_CUSTODY_REMITTANCE "ex_remessa_custodia_cheque_bradesco"
#define COBRANCA_EXPORT_CUSTODY_RETURN "ex_retorno_custodia_cheque_bradesco"
#define COBRANCA_EXPORT_LIBEXIT "LibExit"

#ifdef __cplusplus
}
#endif

#endif
