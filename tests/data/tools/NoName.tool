; a tool file that lost its name
[Tool]
BEFORE_LAYER=SP 3;
UseSP=True
DEFAULT_SP=3
