// vrml
