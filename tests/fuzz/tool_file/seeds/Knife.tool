; Knife for the 1600 table, exported on the cutting-room PC
[tool]
name = Kiss Cut Knife 
Before_Layer="SP1;VS 200; "
AFTER_LAYER=PU;
BEFORE_CURVE=
usesp = True
UseVS=no
UseVS2 = false
UseAS=FALSE
UseAS2=0
UseFS=   f
UseZP=
UsePW=1
UseLL=yes
DEFAULT_SP=2
DEFAULT_FS=  650  
DEFAULT_ZP1=10.000 mm
DEFAULT_LL='37.500'

[Other]
NAME=Not this one
