-- The suite's tables and views for a PostgreSQL server, in the T-SQL the ADO layer's emulation
-- reads: text columns are citext under the Spanish collation texto (comparisons ignore case and
-- order as SQL Server's do; texto.sql) with their length
-- as a LARGO_<column> check that the engine reports as the truncation error 8152; bit columns are
-- smallint (read and compared as 0/1); Id IDENTITY columns become identities. Run after texto.sql.

-- Vehicle types: the table the program maintains.
CREATE TABLE TA_QUENDAL (
    codigo citext COLLATE texto CONSTRAINT "LARGO_codigo" CHECK (length(codigo) <= 4) NOT NULL PRIMARY KEY,
    descripcion citext COLLATE texto CONSTRAINT "LARGO_descripcion" CHECK (length(descripcion) <= 50) NULL
)
GO

-- Application users (the database login is a different thing: the database's own name).
CREATE TABLE TA_USUARIOS (
    NOMBRE citext COLLATE texto CONSTRAINT "LARGO_NOMBRE" CHECK (length(NOMBRE) <= 50) NOT NULL,
    SISTEMA citext COLLATE texto CONSTRAINT "LARGO_SISTEMA" CHECK (length(SISTEMA) <= 20) NOT NULL,
    Password citext COLLATE texto CONSTRAINT "LARGO_Password" CHECK (length(Password) <= 100) NULL,
    Administrador smallint NOT NULL DEFAULT 0,
    UNegocio citext COLLATE texto CONSTRAINT "LARGO_UNegocio" CHECK (length(UNegocio) <= 4) NULL,
    verproforma smallint NOT NULL DEFAULT 0,
    clasepusa citext COLLATE texto CONSTRAINT "LARGO_clasepusa" CHECK (length(clasepusa) <= 50) NULL,
    PRIMARY KEY (NOMBRE, SISTEMA)
)
GO

-- Access log: one row per run, stamped with the exit time; both times are written as text.
CREATE TABLE Control_Acceso (
    Id int IDENTITY(1,1) NOT NULL,
    Maquina citext COLLATE texto CONSTRAINT "LARGO_Maquina" CHECK (length(Maquina) <= 50) NULL,
    Usuario citext COLLATE texto CONSTRAINT "LARGO_Usuario" CHECK (length(Usuario) <= 50) NULL,
    Formulario citext COLLATE texto CONSTRAINT "LARGO_Formulario" CHECK (length(Formulario) <= 100) NULL,
    Tarea citext COLLATE texto CONSTRAINT "LARGO_Tarea" CHECK (length(Tarea) <= 100) NULL,
    Ingreso citext COLLATE texto CONSTRAINT "LARGO_Ingreso" CHECK (length(Ingreso) <= 20) NULL,
    NombreUsuario citext COLLATE texto CONSTRAINT "LARGO_NombreUsuario" CHECK (length(NombreUsuario) <= 50) NULL,
    EGRESO citext COLLATE texto CONSTRAINT "LARGO_EGRESO" CHECK (length(EGRESO) <= 20) NULL
)
GO

-- Company settings, key and value.
CREATE TABLE TA_CONFIGURACION (
    CLAVE citext COLLATE texto CONSTRAINT "LARGO_CLAVE" CHECK (length(CLAVE) <= 50) NOT NULL PRIMARY KEY,
    VALOR citext COLLATE texto CONSTRAINT "LARGO_VALOR" CHECK (length(VALOR) <= 255) NULL,
    ValorAux citext COLLATE texto CONSTRAINT "LARGO_ValorAux" CHECK (length(ValorAux) <= 255) NULL,
    Grupo citext COLLATE texto CONSTRAINT "LARGO_Grupo" CHECK (length(Grupo) <= 50) NULL,
    PoliticaNegocio smallint NOT NULL DEFAULT 0
)
GO

-- Menu entries and the entries granted to each user.
CREATE TABLE TA_MENU (
    Clave citext COLLATE texto CONSTRAINT "LARGO_Clave" CHECK (length(Clave) <= 20) NOT NULL PRIMARY KEY,
    Proceso citext COLLATE texto CONSTRAINT "LARGO_Proceso" CHECK (length(Proceso) <= 100) NULL,
    Nombre citext COLLATE texto CONSTRAINT "LARGO_Nombre" CHECK (length(Nombre) <= 100) NULL
)
GO
CREATE TABLE TA_TAREAS (
    USUARIO citext COLLATE texto CONSTRAINT "LARGO_USUARIO" CHECK (length(USUARIO) <= 50) NOT NULL,
    TAREA citext COLLATE texto CONSTRAINT "LARGO_TAREA" CHECK (length(TAREA) <= 20) NOT NULL,
    PRIMARY KEY (USUARIO, TAREA)
)
GO

-- Script failures logged by the update runner.
CREATE TABLE AUX_ERR (
    Id int IDENTITY(1,1) NOT NULL,
    Proceso citext COLLATE texto CONSTRAINT "LARGO_Proceso" CHECK (length(Proceso) <= 255) NULL,
    FECHA citext COLLATE texto CONSTRAINT "LARGO_FECHA" CHECK (length(FECHA) <= 20) NULL,
    Error int NULL,
    Descripcion citext COLLATE texto CONSTRAINT "LARGO_Descripcion" CHECK (length(Descripcion) <= 250) NULL,
    sql citext COLLATE texto NULL,
    PC citext COLLATE texto CONSTRAINT "LARGO_PC" CHECK (length(PC) <= 50) NULL,
    Usuario citext COLLATE texto CONSTRAINT "LARGO_Usuario" CHECK (length(Usuario) <= 50) NULL
)
GO

-- Audit of actions on vouchers and records; the programs write through the view.
CREATE TABLE MV_CPTEACCIONES (
    Id int IDENTITY(1,1) NOT NULL,
    TC citext COLLATE texto CONSTRAINT "LARGO_TC" CHECK (length(TC) <= 4) NULL,
    IdComprobante citext COLLATE texto CONSTRAINT "LARGO_IdComprobante" CHECK (length(IdComprobante) <= 50) NULL,
    IdComplemento int NULL,
    Tipo_accion citext COLLATE texto CONSTRAINT "LARGO_Tipo_accion" CHECK (length(Tipo_accion) <= 2) NULL,
    FECHAHORA citext COLLATE texto CONSTRAINT "LARGO_FECHAHORA" CHECK (length(FECHAHORA) <= 30) NULL,
    Usuario citext COLLATE texto CONSTRAINT "LARGO_Usuario" CHECK (length(Usuario) <= 50) NULL,
    PC citext COLLATE texto CONSTRAINT "LARGO_PC" CHECK (length(PC) <= 50) NULL,
    SYSTEMUSER citext COLLATE texto CONSTRAINT "LARGO_SYSTEMUSER" CHECK (length(SYSTEMUSER) <= 255) NULL,
    Proceso citext COLLATE texto CONSTRAINT "LARGO_Proceso" CHECK (length(Proceso) <= 255) NULL,
    ProcesoLote citext COLLATE texto CONSTRAINT "LARGO_ProcesoLote" CHECK (length(ProcesoLote) <= 25) NULL,
    Cuenta citext COLLATE texto CONSTRAINT "LARGO_Cuenta" CHECK (length(Cuenta) <= 15) NULL
)
GO
CREATE VIEW V_MV_CPTEACCIONES AS
SELECT Id, TC, IdComprobante, IdComplemento, Tipo_accion, FECHAHORA, Usuario, PC, SYSTEMUSER,
       Proceso, ProcesoLote, Cuenta
FROM MV_CPTEACCIONES
GO

-- Stock shortages reported from the article lookup; written through the view.
CREATE TABLE MV_FALTANTES (
    Id int IDENTITY(1,1) NOT NULL,
    FechaHora citext COLLATE texto CONSTRAINT "LARGO_FechaHora" CHECK (length(FechaHora) <= 30) NULL,
    IdArticulo citext COLLATE texto CONSTRAINT "LARGO_IdArticulo" CHECK (length(IdArticulo) <= 25) NULL,
    Descripcion citext COLLATE texto CONSTRAINT "LARGO_Descripcion" CHECK (length(Descripcion) <= 255) NULL,
    Usuario citext COLLATE texto CONSTRAINT "LARGO_Usuario" CHECK (length(Usuario) <= 50) NULL
)
GO
CREATE VIEW V_MV_FALTANTES AS
SELECT Id, FechaHora, IdArticulo, Descripcion, Usuario FROM MV_FALTANTES
GO

-- Business units, with the company data the configuration load reads.
CREATE TABLE TA_UNIDADNEGOCIO (
    Codigo citext COLLATE texto CONSTRAINT "LARGO_Codigo" CHECK (length(Codigo) <= 4) NOT NULL PRIMARY KEY,
    Descripcion citext COLLATE texto CONSTRAINT "LARGO_Descripcion" CHECK (length(Descripcion) <= 50) NULL,
    razon_social citext COLLATE texto CONSTRAINT "LARGO_razon_social" CHECK (length(razon_social) <= 100) NULL,
    Cuit citext COLLATE texto CONSTRAINT "LARGO_Cuit" CHECK (length(Cuit) <= 20) NULL,
    PDV citext COLLATE texto CONSTRAINT "LARGO_PDV" CHECK (length(PDV) <= 10) NULL
)
GO
CREATE VIEW V_TA_UNIDADNEGOCIO AS
SELECT Codigo, Descripcion, razon_social, Cuit, PDV FROM TA_UNIDADNEGOCIO
GO

-- Sources of the default lookups and of the family tree.
CREATE TABLE TA_FAMILIAS (
    IdFamilia citext COLLATE texto CONSTRAINT "LARGO_IdFamilia" CHECK (length(IdFamilia) <= 10) NOT NULL PRIMARY KEY,
    Descripcion citext COLLATE texto CONSTRAINT "LARGO_Descripcion" CHECK (length(Descripcion) <= 50) NULL
)
GO
CREATE VIEW V_TA_FAMILIAS AS SELECT IdFamilia, Descripcion FROM TA_FAMILIAS
GO
CREATE TABLE MA_ARTICULOS (
    IDARTICULO citext COLLATE texto CONSTRAINT "LARGO_IDARTICULO" CHECK (length(IDARTICULO) <= 25) NOT NULL PRIMARY KEY,
    DESCRIPCION citext COLLATE texto CONSTRAINT "LARGO_DESCRIPCION" CHECK (length(DESCRIPCION) <= 100) NULL,
    IdFamilia citext COLLATE texto CONSTRAINT "LARGO_IdFamilia" CHECK (length(IdFamilia) <= 10) NULL,
    SUSPENDIDO smallint NOT NULL DEFAULT 0
)
GO
CREATE VIEW V_MA_ARTICULOS AS SELECT DESCRIPCION, IDARTICULO, IdFamilia, SUSPENDIDO FROM MA_ARTICULOS
GO
CREATE VIEW VT_MA_ARTICULOS AS SELECT DESCRIPCION, IDARTICULO, IdFamilia, SUSPENDIDO FROM MA_ARTICULOS
GO
CREATE TABLE MA_CLIENTES (
    CODIGO citext COLLATE texto CONSTRAINT "LARGO_CODIGO" CHECK (length(CODIGO) <= 6) NOT NULL,
    Codigo_sucursal citext COLLATE texto CONSTRAINT "LARGO_Codigo_sucursal" CHECK (length(Codigo_sucursal) <= 3) NOT NULL DEFAULT '  0',
    RAZON_SOCIAL citext COLLATE texto CONSTRAINT "LARGO_RAZON_SOCIAL" CHECK (length(RAZON_SOCIAL) <= 100) NULL,
    CONTACTO citext COLLATE texto CONSTRAINT "LARGO_CONTACTO" CHECK (length(CONTACTO) <= 50) NULL,
    Dada_De_Baja smallint NOT NULL DEFAULT 0,
    PRIMARY KEY (CODIGO, Codigo_sucursal)
)
GO
CREATE VIEW VT_CLIENTES AS SELECT RAZON_SOCIAL, CODIGO, CONTACTO, Codigo_sucursal, Dada_De_Baja FROM MA_CLIENTES
GO
CREATE TABLE MA_PROVEEDORES (
    CODIGO citext COLLATE texto CONSTRAINT "LARGO_CODIGO" CHECK (length(CODIGO) <= 6) NOT NULL PRIMARY KEY,
    RAZON_SOCIAL citext COLLATE texto CONSTRAINT "LARGO_RAZON_SOCIAL" CHECK (length(RAZON_SOCIAL) <= 100) NULL,
    Dada_De_Baja smallint NOT NULL DEFAULT 0
)
GO
CREATE VIEW VT_PROVEEDORES AS SELECT RAZON_SOCIAL, CODIGO, Dada_De_Baja FROM MA_PROVEEDORES
GO
CREATE TABLE MA_CONTACTOS (
    Id int IDENTITY(1,1) NOT NULL,
    Nombre_y_Apellido citext COLLATE texto CONSTRAINT "LARGO_Nombre_y_Apellido" CHECK (length(Nombre_y_Apellido) <= 100) NULL,
    Domicilio citext COLLATE texto CONSTRAINT "LARGO_Domicilio" CHECK (length(Domicilio) <= 100) NULL,
    Localidad citext COLLATE texto CONSTRAINT "LARGO_Localidad" CHECK (length(Localidad) <= 50) NULL,
    Telefono citext COLLATE texto CONSTRAINT "LARGO_Telefono" CHECK (length(Telefono) <= 30) NULL
)
GO
CREATE TABLE TA_VENDEDORES (
    IDVENDEDOR citext COLLATE texto CONSTRAINT "LARGO_IDVENDEDOR" CHECK (length(IDVENDEDOR) <= 4) NOT NULL PRIMARY KEY,
    NOMBRE citext COLLATE texto CONSTRAINT "LARGO_NOMBRE" CHECK (length(NOMBRE) <= 50) NULL
)
GO
CREATE VIEW V_TA_VENDEDORES AS SELECT NOMBRE, IDVENDEDOR FROM TA_VENDEDORES
GO
CREATE TABLE TA_TECNICOS (
    IDTECNICO citext COLLATE texto CONSTRAINT "LARGO_IDTECNICO" CHECK (length(IDTECNICO) <= 4) NOT NULL PRIMARY KEY,
    NOMBRE citext COLLATE texto CONSTRAINT "LARGO_NOMBRE" CHECK (length(NOMBRE) <= 50) NULL
)
GO
CREATE VIEW V_TA_TECNICOS AS SELECT NOMBRE, IDTECNICO FROM TA_TECNICOS
GO
CREATE TABLE MA_MANTENIMIENTOS (
    CODIGO citext COLLATE texto CONSTRAINT "LARGO_CODIGO" CHECK (length(CODIGO) <= 6) NOT NULL PRIMARY KEY,
    DESCRIPCION citext COLLATE texto CONSTRAINT "LARGO_DESCRIPCION" CHECK (length(DESCRIPCION) <= 100) NULL
)
GO
CREATE VIEW V_MA_MANTENIMIENTOS AS SELECT DESCRIPCION, CODIGO FROM MA_MANTENIMIENTOS
GO
CREATE TABLE MA_CUENTAS (
    CODIGO citext COLLATE texto CONSTRAINT "LARGO_CODIGO" CHECK (length(CODIGO) <= 15) NOT NULL PRIMARY KEY,
    DESCRIPCION citext COLLATE texto CONSTRAINT "LARGO_DESCRIPCION" CHECK (length(DESCRIPCION) <= 100) NULL
)
GO
-- Workshop tasks (not the menu grants of TA_TAREAS).
CREATE TABLE TA_TAREASTALLER (
    IdTarea citext COLLATE texto CONSTRAINT "LARGO_IdTarea" CHECK (length(IdTarea) <= 4) NOT NULL PRIMARY KEY,
    Descripcion citext COLLATE texto CONSTRAINT "LARGO_Descripcion" CHECK (length(Descripcion) <= 50) NULL
)
GO
CREATE VIEW V_TA_TAREAS AS SELECT Descripcion, IdTarea FROM TA_TAREASTALLER
GO
CREATE TABLE TA_DEPOSITO (
    IdDeposito citext COLLATE texto CONSTRAINT "LARGO_IdDeposito" CHECK (length(IdDeposito) <= 4) NOT NULL PRIMARY KEY,
    Descripcion citext COLLATE texto CONSTRAINT "LARGO_Descripcion" CHECK (length(Descripcion) <= 50) NULL,
    Unidad citext COLLATE texto CONSTRAINT "LARGO_Unidad" CHECK (length(Unidad) <= 4) NULL
)
GO
CREATE VIEW V_TA_DEPOSITO AS SELECT Descripcion, Unidad, IdDeposito FROM TA_DEPOSITO
GO
CREATE TABLE TA_UNIDAD (
    IdUnidad citext COLLATE texto CONSTRAINT "LARGO_IdUnidad" CHECK (length(IdUnidad) <= 4) NOT NULL PRIMARY KEY,
    Descripcion citext COLLATE texto CONSTRAINT "LARGO_Descripcion" CHECK (length(Descripcion) <= 50) NULL
)
GO
CREATE VIEW V_TA_UNIDAD AS SELECT Descripcion, IdUnidad FROM TA_UNIDAD
GO
-- The remaining sources the lookups and their synonyms read (minimal columns).
CREATE TABLE TA_CAJAS (
    IDCajas citext COLLATE texto CONSTRAINT "LARGO_IDCajas" CHECK (length(IDCajas) <= 4) NOT NULL PRIMARY KEY,
    DESCRIPCION citext COLLATE texto CONSTRAINT "LARGO_DESCRIPCION" CHECK (length(DESCRIPCION) <= 50) NULL
)
GO
CREATE VIEW V_TA_CAJAS AS SELECT IDCajas, DESCRIPCION FROM TA_CAJAS
GO
CREATE TABLE TA_CCOSTO (
    CODIGO citext COLLATE texto CONSTRAINT "LARGO_CODIGO" CHECK (length(CODIGO) <= 15) NOT NULL PRIMARY KEY,
    DESCRIPCION citext COLLATE texto CONSTRAINT "LARGO_DESCRIPCION" CHECK (length(DESCRIPCION) <= 100) NULL
)
GO
CREATE TABLE MA_POSICIONES (
    IDPOSICION citext COLLATE texto CONSTRAINT "LARGO_IDPOSICION" CHECK (length(IDPOSICION) <= 15) NOT NULL PRIMARY KEY,
    DESCRIPCION citext COLLATE texto CONSTRAINT "LARGO_DESCRIPCION" CHECK (length(DESCRIPCION) <= 100) NULL
)
GO
CREATE TABLE MV_ASIENTOS (
    Id int IDENTITY(1,1) NOT NULL,
    FECHA citext COLLATE texto CONSTRAINT "LARGO_FECHA" CHECK (length(FECHA) <= 20) NULL,
    CUENTA citext COLLATE texto CONSTRAINT "LARGO_CUENTA" CHECK (length(CUENTA) <= 15) NULL,
    DESCRIPCION citext COLLATE texto CONSTRAINT "LARGO_DESCRIPCION" CHECK (length(DESCRIPCION) <= 100) NULL,
    DEBE decimal(18,2) NULL,
    HABER decimal(18,2) NULL
)
GO
CREATE TABLE AC_CUENTASDIARIO (
    CODIGO citext COLLATE texto CONSTRAINT "LARGO_CODIGO" CHECK (length(CODIGO) <= 15) NOT NULL PRIMARY KEY,
    DESCRIPCION citext COLLATE texto CONSTRAINT "LARGO_DESCRIPCION" CHECK (length(DESCRIPCION) <= 100) NULL
)
GO
CREATE TABLE AC_CUENTASDIARIO_CCOSTO (
    CODIGO citext COLLATE texto CONSTRAINT "LARGO_CODIGO" CHECK (length(CODIGO) <= 15) NOT NULL,
    CCOSTO citext COLLATE texto CONSTRAINT "LARGO_CCOSTO" CHECK (length(CCOSTO) <= 15) NOT NULL,
    DESCRIPCION citext COLLATE texto CONSTRAINT "LARGO_DESCRIPCION" CHECK (length(DESCRIPCION) <= 100) NULL,
    PRIMARY KEY (CODIGO, CCOSTO)
)
GO

-- The synonyms an ordinary user's statements read instead of the confidential objects: the same
-- rows here; which columns a company hides is its own business.
CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS
GO
CREATE VIEW SS_V_TA_DEPOSITO AS SELECT * FROM V_TA_DEPOSITO
GO
CREATE VIEW SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS
GO
CREATE VIEW SS_V_TA_FAMILIAS AS SELECT * FROM V_TA_FAMILIAS
GO
CREATE VIEW SS_V_TA_CAJAS AS SELECT * FROM V_TA_CAJAS
GO
CREATE VIEW SS_AC_CUENTASDIARIO AS SELECT * FROM AC_CUENTASDIARIO
GO
CREATE VIEW SS_AC_CUENTAS_DIARIO_CCOSTO AS SELECT * FROM AC_CUENTASDIARIO_CCOSTO
GO
