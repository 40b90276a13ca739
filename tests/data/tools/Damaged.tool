[Tool]
NAME=Damaged
UseSP=True
UseFS=True
UseZP=True
DEFAULT_SP=two
DEFAULT_FS=
DEFAULT_ZP1=12,5 furlongs
